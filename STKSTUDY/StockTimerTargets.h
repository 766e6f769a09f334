#pragma once
// The stock timer's programs that the restart dispatch starts, as the real program and the tests
// build their session with them.
#include "SUPLPROG/Session.h"

namespace supl {

RestartTargets StockTimerTargets();

}  // namespace supl
