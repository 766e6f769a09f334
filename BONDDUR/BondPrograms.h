#pragma once
// The bond duration programs: yield to maturity and duration of one bond after another, the
// portfolio duration of the bonds entered, and the price of the last bond at a new rate.

namespace supl {

struct Session;

// Entered from the supplemental menu; left through the bond menu's M, F1, F7 or an error, each
// of which ends in the supplemental menu.
[[noreturn]] void BondPrograms(Session& s);

}  // namespace supl
