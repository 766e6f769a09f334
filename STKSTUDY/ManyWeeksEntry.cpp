/*
 * Takes the date and price of one more week for the saved stock and appends them to its price
 * file. The header, the date and the price follow in that order, and the ticker, date and price to
 * be written are taken from the session's stock state. The append waits until the user keeps the
 * price, so a correction costs no change to the file. Each run handles a single week and ends in a
 * restart.
 */
#include "STKSTUDY/ManyWeeksEntry.h"

#include <string>

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/DateEntry.h"
#include "STKSTUDY/PriceEntry.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr PricePrompt kPricePrompt{{10, 25, " ENTER THE STOCK PRICE "}, {12, 30, 10, 34}};

// The values are the key characters themselves, so AskNextStep can cast a key once it has checked
// it.
enum class NextStep : char { Correct = '1', AnotherWeek = '2', Finished = '3' };

void DrawStockHeader(Session& s) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  UseStyle(con, kProgramScreen);
  con.ClearScreen();
  stock.ticker = stock::ReadSavedStock(s.files);
  const long weeks = stock::WeekCount(s.files, stock.ticker);
  con.ClearScreen();
  const std::string name = "THE STOCK IS - " + stock.ticker;
  // The new week goes after the last one: with 12 weeks in the file this shows 13.
  const std::string record = "YOU ARE ENTERING RECORD NUMBER " + PlainNumber(static_cast<int>(weeks + 1));
  WriteTexts(con, {{6, 29, name}, {7, 22, record}});
  // Records count from 1, so an empty file has no last entry to read.
  if (weeks >= 1) {
    WriteAt(con, 8, 19, "THE DATE OF THE LAST ENTRY WAS " + stock::ReadWeek(s.files, stock.ticker, weeks).date);
  }
}

// The date is already in CDD and an empty price file stands for the stock; both stay.
[[noreturn]] void RefuseUnlistedStock(Session& s) {
  Console& con = s.con;
  con.ClearScreen();
  s.files.CloseAll();
  con.Beep();
  WriteAt(con, 10, 10, "MUST FIRST ENTER THE STOCK IN THE TICKER LIST - USE 0 AT MENU");
  AwaitEnterAt(con, 12, 28, "PRESS ENTER FOR MENU", true);
  con.ClearScreen();
  RestartIntoStockTimerMenu(s);
}

void WarnIfFarBelowHigh(Session& s) {
  const StockState& stock = s.mem().stock;
  // Only a notice: the price stays as typed, and the next question still lets the user correct it.
  if (!IsFarBelowHigh(stock.price, stock.high)) return;
  WarnFarBelowHigh(s.con, " Price is more than 10% below the high.  The high in the file is ", stock.high);
  UseStyle(s.con, kProgramScreen);
}

NextStep AskNextStep(Console& con) {
  for (;;) {
    WriteTexts(con, {{14, 23, "IF THERE IS AN ERROR - PRESS 1"},
                     {15, 23, "FOR ANOTHER ENTRY ---- PRESS 2"},
                     {16, 23, "IF FINISHED ---------- PRESS 3"}});
    con.PrintText("");
    const Key key = con.WaitForKey();
    if (key == "1" || key == "2" || key == "3") return static_cast<NextStep>(key[0]);
    con.Beep();
  }
}

// Asks prices for the new week until the user keeps one.
NextStep AskWeekToKeep(Session& s) {
  for (;;) {
    AskPrice(s, kPricePrompt);
    WarnIfFarBelowHigh(s);
    const NextStep next = AskNextStep(s.con);
    s.con.ClearScreen();
    if (next != NextStep::Correct) return next;
  }
}

void EnterPrice(Session& s) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  stock.ticker = stock::ReadSavedStock(s.files);
  con.PrintText("");
  UseStyle(con, kProgramScreen);
  // Only the first week after the method menu has the abort armed; later weeks trap nothing.
  con.TrapOn(kTrapF1);
  // Checked before the price is asked, so the user does not type one that cannot be stored.
  if (!stock::IsTickerListed(s.files, stock.ticker)) RefuseUnlistedStock(s);
  CheckStock(s);
  // Correct never comes back from here, so both remaining answers store the week.
  const NextStep next = AskWeekToKeep(s);
  // A stock erased while its price was asked is not written again.
  if (stock::AppendWeek(s.files, stock.ticker, {stock.date, stock.price}) == stock::AppendOutcome::NotListed) {
    RefuseUnlistedStock(s);
  }
  if (next == NextStep::Finished) {
    s.files.CloseAll();
    RestartIntoStockTimerMenu(s);
  }
  RestartWithCode(s, code::kNextWeek);
}

}  // namespace

void ManyWeeksEntry(Session& s) {
  DrawStockHeader(s);
  EnterDate(s);
  EnterPrice(s);
}

}  // namespace supl
