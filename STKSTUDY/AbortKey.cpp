#include "STKSTUDY/AbortKey.h"

#include "STKSTUDY/WeeklyEntry.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// The weekly entry, seeing the abort code, writes 0 into COUNTER and restarts into the stock
// timer menu: an abort from any stock program also ends a pass of the weekly entry.
void Abort(Session& s) {
  s.mem().ActiveProgram = code::kAbortStockProgram;
  WeeklyEntry(s);
}

}  // namespace

void ArmAbortKey(Session& s) {
  s.con.KeyTrap(kTrapF1, [] { JumpTo(Abort); });
  s.con.TrapOn(kTrapF1);
}

}  // namespace supl
