#pragma once
// Programs 2, 3 and 4: compounding a single value, discounting a single value, discounting a
// series of yields.

namespace supl {

struct Session;

[[noreturn]] void CompoundSingleValue(Session& s);
[[noreturn]] void DiscountSingleValue(Session& s);
[[noreturn]] void DiscountSeries(Session& s);

}  // namespace supl
