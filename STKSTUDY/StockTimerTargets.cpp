#include "STKSTUDY/StockTimerTargets.h"

#include "STKSTUDY/StockTimer.h"

namespace supl {

RestartTargets StockTimerTargets() {
  RestartTargets targets;
  targets.stockTimer = StockTimer;
  return targets;
}

}  // namespace supl
