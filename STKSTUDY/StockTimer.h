#pragma once
// The stock timer's own shell: its start, the menu loop and its dispatch, its error handler and
// its F1 leave and F7 calculator handlers, and the checks the stock programs share.
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/ScreenForm.h"
#include "SUPLPROG/MenuTables.h"

namespace supl {

struct Session;

// The stock timer menu: the list of tickers, the price entry and maintenance, the view, report and
// chart, and the way home.
extern const MenuTable kStockTimerMenu;

// Entered through code 21: the error handler armed, SETIT read, \QUILM\MKT1 current after the
// menu, F1 leave and F7 calculator armed, then the menu loop. Never returns.
void StockTimer(Session& s);
// The start from its text mode and colours on (without closing files or reading SETIT again):
// what a refused duplicate ticker comes back to.
void ResumeStockTimer(Session& s);

// The stock timer's error handler: "PRINTER NOT ON LINE" or "UNKNOWN ERROR", then the home
// screen.
void ArmStockTimerErrorHandler(Session& s);

// Sets ActiveProgram to the code and calls RestartProgram.
void RestartWithCode(Session& s, float code);
// The same with code 20: back to the stock timer menu.
[[noreturn]] void RestartIntoStockTimerMenu(Session& s);

// F1 to F12 off; F1 armed with the leave handler and F7 with the calculator handler, both on.
void ArmStockTimerKeys(Session& s);

// A ticker is 1 to 5 characters: letters A to Z in positions 1 to 3, anything in position 4, a
// letter or "*" in position 5. Upper case only.
bool IsValidTicker(std::string_view ticker);
// The ticker check of s.mem().stock.ticker: upper-cased in place; an invalid ticker ends with
// "INPUT ERROR - TRY AGAIN" and the stock timer menu.
void CheckTicker(Session& s);

// How a stock program asks for its ticker: the prompt at its row and column (with or without a
// question mark), or the prompt written above a field of its own that the answer is typed in
// (after which the screen is cleared).
struct TickerQuestion {
  TickerQuestion(TextAt atPrompt, bool withQuestionMark = true) : prompt(atPrompt), questionMark(withQuestionMark) {}
  TickerQuestion(TextAt abovePrompt, Field answerField) : prompt(abovePrompt), field(answerField) {}

  TextAt prompt;
  bool questionMark = true;
  std::optional<Field> field;
};
// Asks for the ticker into s.mem().stock.ticker and checks it (CheckTicker); the ticker checked.
const std::string& AskTicker(Session& s, const TickerQuestion& question);
// The stock check: s.mem().stock.high becomes the highest price of the current ticker's file (0
// for an empty file); all files closed. A ticker that names no stock (empty, or starting with a
// blank or a zero byte, as a free slot of the list does) ends with "FILE DOES NOT EXIST OR HAS NO
// DATA" and the stock timer menu; no file is opened for it.
void CheckStock(Session& s);

}  // namespace supl
