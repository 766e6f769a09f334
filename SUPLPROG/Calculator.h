#pragma once

namespace supl {

struct Session;

// The pop-up calculator that F7 opens. Returns when the user leaves it with X.
void Calculator(Session& s);

}  // namespace supl
