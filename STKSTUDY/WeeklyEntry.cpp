#include "STKSTUDY/WeeklyEntry.h"

#include <cstdint>
#include <string>

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/EntryErrorHandlers.h"
#include "STKSTUDY/EntryRun.h"
#include "STKSTUDY/ListedTicker.h"
#include "STKSTUDY/PriceEntry.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr PricePrompt kPricePrompt{{12, 27, "ENTER THE STOCK PRICE"}, {14, 33, 9, 33}};

// On every way in: the weekly entry's error handler and the abort key armed, the program colours.
void PrepareWeeklyEntry(Session& s) {
  ArmWeeklyEntryErrorHandler(s);
  ArmAbortKey(s);
  UseStyle(s.con, kProgramScreen);
}

// A pass that another program runs keeps its position: only the program running the entry
// programs resets it.
[[noreturn]] void EndAbortedPass(Session& s) {
  if (HoldsEntryRun(s)) stock::WriteCounter(s.files, 0);
  s.files.CloseAll();
  RestartIntoStockTimerMenu(s);
}

[[noreturn]] void ReportEmptyList(Session& s) {
  ShowNotice(s.con, {10, 19, "THE LIST OF STOCKS IS EMPTY - USE 0 AT MENU"});
  RestartIntoStockTimerMenu(s);
}

// The tickers done so far in this pass. A position the list no longer reaches (tickers erased
// during the pass, or a COUNTER written elsewhere) starts the pass again at the first ticker.
std::int16_t TickersDone(Session& s, long count) {
  const std::int16_t done = stock::ReadCounter(s.files);
  s.files.CloseAll();
  if (done < 0 || done >= count) return 0;
  return done;
}

void DrawTickerScreen(Console& con, const StockState& stock, long recordNumber) {
  con.ClearScreen();
  const std::string record = "ENTERING RECORD NUMBER " + PlainNumber(static_cast<int>(recordNumber));
  const std::string ticker = "THE STOCK IS " + stock::PaddedTicker(stock.ticker);
  WriteTexts(con, {{7, 32, stock.date}, {5, 24, record}, {6, 27, ticker}});
  WriteAt(con, 9, 23, " PRESS F1 AND ENTER TO EXIT ", kFieldStyle);
  UseStyle(con, kProgramScreen);
}

void WarnIfFarBelowHigh(Session& s) {
  Console& con = s.con;
  const StockState& stock = s.mem().stock;
  if (!IsFarBelowHigh(stock.price, stock.high)) return;
  WarnFarBelowHigh(con, " Price is more than 10% below the high. The high in the file is ", stock.high);
  AwaitEnterAt(con, 20, 34, "PRESS ENTER", false);
  UseStyle(con, kProgramScreen);
}

}  // namespace

void EndAbortedWeeklyPass(Session& s) {
  PrepareWeeklyEntry(s);
  EndAbortedPass(s);
}

void WeeklyEntry(Session& s) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  PrepareWeeklyEntry(s);
  StartEntryRun(s);

  const long count = stock::TickerCount(s.files);
  if (count == 0) ReportEmptyList(s);
  const std::int16_t done = static_cast<std::int16_t>(TickersDone(s, count) + 1);
  stock.ticker = stock::ReadListedTicker(s.files, done);
  stock.stockInWork = stock::PaddedTicker(stock.ticker);

  CheckStock(s);
  stock.date = stock::ReadEntryDate(s.files);
  const long recordNumber = stock::WeekCount(s.files, stock.ticker) + 1;
  DrawTickerScreen(con, stock, recordNumber);
  AskPrice(s, kPricePrompt);
  // The week, the file back at 104 weeks and the position past this stock are on the disk before
  // the warning waits: a pass left there goes on with the next stock, without this week twice.
  const stock::PassStep step = stock::AppendWeekOfPass(s.files, stock.ticker, {stock.date, stock.price});
  if (step.outcome == stock::AppendOutcome::Appended) {
    WarnIfFarBelowHigh(s);
  } else {
    ShowNotice(con, kNoLongerListedNotice);
  }
  con.ClearScreen();

  if (step.passComplete) {
    s.files.CloseAll();
    RestartIntoStockTimerMenu(s);
  }
  RestartWithCode(s, code::kNextTicker);
}

}  // namespace supl
