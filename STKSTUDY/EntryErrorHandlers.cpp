/*
 * Decides where an error during price entry ends up. Arming stores a function in the session's
 * single errorHandler field, so whichever was armed last replaces the one before it. Both handlers
 * test for a denied permission first, since that has its own notice, and treat the other codes as
 * failures.
 */
#include "STKSTUDY/EntryErrorHandlers.h"

#include "console/base/Errors.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

void WeeklyEntryFailed(Session& s, int errorCode) {
  if (errorCode == kErrPermissionDenied) FilesInUseToStockTimerMenu(s);
  ShowFailure(s, {1, 1, "UNKNOWN ERROR"}, errorCode);
  RestartIntoStockTimerMenu(s);
}

void DataEntryFailed(Session& s, int errorCode) {
  if (errorCode == kErrPermissionDenied) FilesInUseToStockTimerMenu(s);
  // Closed before the notice, so no file stays open while it is shown.
  s.files.CloseAll();
  if (errorCode == kErrOutOfMemory) {
    // Every week typed so far is on disk; the restart gives the memory back.
    ShowNotice(s.con, {10, 14, "OUT OF MEMORY - DATA IS SAVED - MEMORY WILL BE CLEARED"}, 3);
  } else {
    ShowNotice(s.con, {10, 29, "UNKNOWN ERROR"});
  }
  RestartIntoStockTimerMenu(s);
}

}  // namespace

void ArmWeeklyEntryErrorHandler(Session& s) { s.mem().errorHandler = WeeklyEntryFailed; }

void ArmDataEntryErrorHandler(Session& s) { s.mem().errorHandler = DataEntryFailed; }

}  // namespace supl
