// The stock timer's error handler and its F1 leave and F7 calculator keys.
#include "console/base/Errors.h"
#include "console/terminal/KeyTraps.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/ErrorMessages.h"
#include "SUPLPROG/KeyHandlers.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// Any error of the menu or of a program without a handler of its own: the message, then the
// home screen. The failed operation is not resumed, and the handler goes with the stock timer.
void StockTimerError(Session& s, int errorCode) {
  if (errorCode == kErrPermissionDenied) FilesInUseToStockTimerMenu(s);
  s.files.CloseAll();
  ShowFailure(s, PrinterOrUnknownError(errorCode), errorCode);
  s.mem().errorHandler = nullptr;
  JumpHome(s);
}

}  // namespace

void ArmStockTimerErrorHandler(Session& s) { s.mem().errorHandler = StockTimerError; }

void ArmStockTimerKeys(Session& s) {
  for (int key = 1; key <= KeyTraps::kKeys; ++key) s.con.TrapOff(key);
  RegisterLeaveKey(s, LeaveColors::Normal);
  s.con.TrapOn(kTrapF1);
  ArmCalculatorKey(s);
}

}  // namespace supl
