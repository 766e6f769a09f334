// The two checks the stock programs share: the ticker typed, and the stock with its highest price.

#include "console/base/FixedText.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// The first three characters must be capitals, the fourth may be anything, and later ones a
// capital or "*". "AB4" therefore fails at its third character.
bool IsValidTicker(std::string_view ticker) {
  if (ticker.empty() || ticker.size() > stock::kTickerWidth) return false;
  for (std::size_t i = 0; i < ticker.size(); ++i) {
    const char c = ticker[i];
    const bool fits = i < 3 ? IsLetter(c) : i == 3 || IsLetter(c) || c == '*';
    if (!fits) return false;
  }
  return true;
}

// Upper-cases the session's ticker in place before testing it, so lower-case typing is accepted.
void CheckTicker(Session& s) {
  std::string& ticker = s.mem().stock.ticker;
  ticker = UpperCased(ticker);
  if (IsValidTicker(ticker)) return;
  ShowNotice(s.con, {10, 25, "INPUT ERROR - TRY AGAIN"});
  s.con.ClearScreen();
  RestartIntoStockTimerMenu(s);
}

// Returns a reference to the session's own ticker, which the next question overwrites; a caller
// that needs it longer copies it, as SplitAdjustment does.
const std::string& AskTicker(Session& s, const TickerQuestion& question) {
  Console& con = s.con;
  std::string& ticker = s.mem().stock.ticker;
  const TextAt& prompt = question.prompt;
  if (question.field) {
    WriteAt(con, prompt.row, prompt.column, prompt.text);
    AskInField(con, *question.field, ticker);
    con.ClearScreen();
  } else {
    AskAt(con, prompt.row, prompt.column, prompt.text, question.questionMark, ticker);
  }
  CheckTicker(s);
  return ticker;
}

// Looks only at the ticker's first character, not at the list. The high is 0 when no stored price
// is above zero.
void CheckStock(Session& s) {
  StockState& stock = s.mem().stock;
  s.files.CloseAll();
  if (stock::NamesAStock(stock.ticker)) {
    stock.high = stock::HighestPrice(s.files, stock.ticker);
    return;
  }
  NoDataToStockTimerMenu(s);
}

}  // namespace supl
