#include "STKSTUDY/DeleteRecord.h"

#include <optional>

#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

void DeleteRecord(Session& s, const std::vector<stock::PriceRecord>& weeksSeen) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  ArmAbortKey(s);
  con.MoveCursor(14, 22);
  con.PromptedInput("DELETE WHAT RECORD NUMBER", true, stock.recordToDelete);
  // F1 does nothing while the file is rewritten.
  con.TrapOff(kTrapF1);
  s.files.CloseAll();
  // The week of that number as the file stood when the stock was chosen is the one deleted, or
  // none; a number outside the file rewrites it unchanged.
  const long n = stock.recordToDelete;
  std::optional<stock::PriceRecord> seen;
  if (n >= 1 && n <= static_cast<long>(weeksSeen.size())) seen = weeksSeen[static_cast<std::size_t>(n - 1)];
  if (stock::RemoveWeek(s.files, stock.ticker, n, seen) == stock::ChangeOutcome::WeekChanged) {
    WeekChangedToStockTimerMenu(s);
  }
  con.TrapOn(kTrapF1);
  RestartIntoStockTimerMenu(s);
}

}  // namespace supl
