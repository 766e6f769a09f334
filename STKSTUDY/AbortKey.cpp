#include "STKSTUDY/AbortKey.h"

#include "STKSTUDY/WeeklyEntry.h"
#include "SUPLPROG/Session.h"

namespace supl {

// An abort from any stock program also ends a pass of the weekly entry.
void ArmAbortKey(Session& s) {
  s.con.KeyTrap(kTrapF1, [] { JumpTo(EndAbortedWeeklyPass); });
  s.con.TrapOn(kTrapF1);
}

}  // namespace supl
