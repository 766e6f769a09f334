#include "STKSTUDY/DeleteRecord.h"

#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

void DeleteRecord(Session& s) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  ArmAbortKey(s);
  const bool rollOff = s.mem().ActiveProgram == code::kRollOffOldestWeek;
  if (rollOff) {
    stock.recordToDelete = 1;
  } else {
    con.MoveCursor(14, 22);
    con.PromptedInput("DELETE WHAT RECORD NUMBER", true, stock.recordToDelete);
  }
  // F1 does nothing while the file is rewritten.
  con.TrapOff(kTrapF1);
  s.files.CloseAll();
  if (rollOff) {
    stock::AppendWeekRollingOffOldest(s.files, stock.ticker, {stock.date, stock.price});
  } else {
    stock::RemoveWeek(s.files, stock.ticker, stock.recordToDelete);
  }
  con.TrapOn(kTrapF1);
  if (rollOff) {
    s.mem().ActiveProgram = code::kNothingPending;
    return;
  }
  RestartIntoStockTimerMenu(s);
}

}  // namespace supl
