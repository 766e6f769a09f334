/*
 * Hands a session the entry points of three stock programs; setting them here starts none of them.
 */
#include "STKSTUDY/StockTimerTargets.h"

#include "STKSTUDY/DataEntry.h"
#include "STKSTUDY/StockTimer.h"
#include "STKSTUDY/WeeklyEntry.h"

namespace supl {

RestartTargets StockTimerTargets() {
  RestartTargets targets;
  targets.stockTimer = StockTimer;
  targets.weeklyEntry = WeeklyEntry;
  targets.dataEntry = DataEntry;
  return targets;
}

}  // namespace supl
