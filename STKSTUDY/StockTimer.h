#pragma once
// The stock timer's own shell: its start, the menu loop and its dispatch, its error handler and
// its F1 leave and F7 calculator handlers, and the checks the stock programs share.

namespace supl {

struct Session;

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

// The ticker check of s.mem().stock.ticker: upper-cased in place; an invalid ticker ends with
// "INPUT ERROR - TRY AGAIN" and the stock timer menu.
void CheckTicker(Session& s);
// The stock check: s.mem().stock.high becomes the highest price of the current ticker's file (0
// for an empty file); all files closed. An empty ticker ends with "FILE DOES NOT EXIST OR HAS NO
// DATA" and the stock timer menu.
void CheckStock(Session& s);

}  // namespace supl
