#include "STKSTUDY/EntryRun.h"

#include <chrono>

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

bool HoldsEntryRun(Session& s) {
  // The other program holds it for as long as its user takes: no use waiting for it.
  if (!s.entryRun)
    s.entryRun = DataLock::take(s.files.root().root(), DataLockKind::EntryRun, std::chrono::milliseconds(0));
  return s.entryRun.has_value();
}

void StartEntryRun(Session& s) {
  if (HoldsEntryRun(s)) return;
  ShowNotice(s.con, kEntryRunningNotice);
  RestartIntoStockTimerMenu(s);
}

void EndEntryRun(Session& s) { s.entryRun.reset(); }

}  // namespace supl
