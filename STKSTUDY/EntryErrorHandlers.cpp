#include "STKSTUDY/EntryErrorHandlers.h"

#include "console/Errors.h"
#include "console/ScreenForm.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

void WeeklyEntryFailed(Session& s, int /*errorCode*/) {
  Console& con = s.con;
  con.ClearScreen();
  con.Beep();
  con.PrintText("UNKNOWN ERROR");
  con.WaitSeconds(2);
  RestartIntoStockTimerMenu(s);
}

void DataEntryFailed(Session& s, int errorCode) {
  Console& con = s.con;
  con.ClearScreen();
  s.files.CloseAll();
  con.Beep();
  if (errorCode == kErrOutOfMemory) {
    // Every week typed so far is on disk; the restart gives the memory back.
    WriteAt(con, 10, 14, "OUT OF MEMORY - DATA IS SAVED - MEMORY WILL BE CLEARED");
    con.WaitSeconds(3);
  } else {
    WriteAt(con, 10, 29, "UNKNOWN ERROR");
    con.WaitSeconds(2);
  }
  RestartIntoStockTimerMenu(s);
}

}  // namespace

void ArmWeeklyEntryErrorHandler(Session& s) { s.mem().errorHandler = WeeklyEntryFailed; }

void ArmDataEntryErrorHandler(Session& s) { s.mem().errorHandler = DataEntryFailed; }

}  // namespace supl
