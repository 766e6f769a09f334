#include "STKSTUDY/TickerList.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr int kFirstTickerRow = 5;
constexpr int kRowStep = 2;
constexpr int kFirstTickerColumn = 3;
constexpr int kColumnStep = 10;
constexpr std::size_t kTickersPerRow = 8;
// Nine rows of eight (rows 5 to 21) stand above the prompt on row 23; a longer list goes on over
// further pages, so no ticker is written past the screen.
constexpr std::size_t kTickersPerPage = 72;

void ShowListPage(Console& con, std::span<const std::string> tickers) {
  con.ClearScreen();
  WriteAt(con, 2, 10, "LIST OF STOCKS (TICKERS) UNDER RUNNING AVERAGE ANALYSIS");
  WriteAt(con, 3, 1, Rule('\xCD', 80), LineEnd::KeepOpen);
  for (std::size_t i = 0; i < tickers.size(); ++i) {
    const int row = kFirstTickerRow + kRowStep * static_cast<int>(i / kTickersPerRow);
    const int column = kFirstTickerColumn + kColumnStep * static_cast<int>(i % kTickersPerRow);
    WriteAt(con, row, column, tickers[i]);
  }
}

// The records the list shows: all but those whose first byte is 0x00, which take no place.
std::vector<std::string> ShownTickers(RecordFiles& files) {
  std::vector<std::string> shown;
  for (std::string& record : stock::ReadTickerList(files)) {
    if (record.front() != '\0') shown.push_back(std::move(record));
  }
  return shown;
}

}  // namespace

void AddTickerToList(Session& s) {
  Console& con = s.con;
  std::string& ticker = s.mem().stock.ticker;
  AskTicker(s, {{10, 23, "ENTER THE TICKER SYMBOL "}, false});
  if (stock::AddTicker(s.files, ticker) == stock::AddOutcome::Added) return;
  con.ClearScreen();
  con.Beep();
  AwaitEnterAt(con, 4, 4, "FILE ALREADY EXISTS - PRESS ENTER", true);
  s.files.CloseAll();
  JumpTo(ResumeStockTimer);
}

void ShowTickerList(Session& s) {
  Console& con = s.con;
  const std::vector<std::string> tickers = ShownTickers(s.files);
  const std::span<const std::string> all(tickers);
  std::size_t first = 0;
  for (;;) {
    const std::size_t onPage = std::min(kTickersPerPage, all.size() - first);
    ShowListPage(con, all.subspan(first, onPage));
    first += onPage;
    if (first == all.size()) break;
    AwaitEnterAt(con, 23, 25, "PRESS ENTER FOR MORE ", false);
  }
  s.files.CloseAll();
  AwaitEnterAt(con, 23, 25, "PRESS ENTER FOR MENU ", false);
  RestartIntoStockTimerMenu(s);
}

}  // namespace supl
