#include "STKSTUDY/CorrectRecord.h"

#include <string>
#include <vector>

#include "console/numbers/Picture.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/DataEntry.h"
#include "STKSTUDY/DeleteRecord.h"
#include "STKSTUDY/EntryRun.h"
#include "STKSTUDY/PriceEntry.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr PricePrompt kPricePrompt{{14, 26, "ENTER THE STOCK PRICE"}, {16, 33, 9, 33}};

// The box around the week being changed: columns 22 to 53, double lines.
constexpr int kBoxColumn = 22;
constexpr int kBoxInside = 30;
constexpr int kBoxRightColumn = kBoxColumn + kBoxInside + 1;

// Only 1 and 2 are answers; any other key rings the bell and is waited past.
bool ChoosesChange(Console& con) {
  WriteTexts(con, {{11, 22, "TO CHANGE THE RECORD --- PRESS 1"}, {12, 22, "TO DELETE THE RECORD --- PRESS 2"}});
  for (;;) {
    const Key key = con.WaitForKey();
    if (key == "1") return true;
    if (key == "2") return false;
    con.Beep();
  }
}

// A number outside the weeks of the file names no week to change: the bell, and the question again.
void AskRecordToChange(Session& s, long weeks) {
  Console& con = s.con;
  std::int16_t& record = s.mem().stock.recordToChange;
  WriteAt(con, 14, 22, "WHAT RECORD DO YOU WISH TO CHANGE ");
  for (;;) {
    con.MoveCursor(14, 55);
    con.PromptedInput("", true, record);
    if (record >= 1 && record <= weeks) return;
    con.Beep();
    WriteAt(con, 14, 55, Rule(' ', Screen::kColumns - 55 + 1), LineEnd::KeepOpen);
  }
}

void DrawWeekBox(Console& con, const StockState& stock, const stock::PriceRecord& week) {
  con.ClearScreen();
  WriteTexts(con, {{2, kBoxColumn, BoxTop(kDoubleBox, kBoxInside)},
                   {3, kBoxColumn, BoxSides(kDoubleBox, kBoxInside)},
                   {4, kBoxColumn, BoxRule(kDoubleBox.teeRight, kDoubleBox.horizontal, kDoubleBox.teeLeft, kBoxInside)},
                   {5, kBoxColumn, BoxSides(kDoubleBox, kBoxInside)},
                   {6, kBoxColumn, BoxSides(kDoubleBox, kBoxInside)},
                   {7, kBoxColumn, BoxBottom(kDoubleBox, kBoxInside)}});
  const std::string title = "   CHANGING FILE      " + stock::PaddedTicker(stock.ticker);
  const std::string numberAndDate = " " + PlainNumber(static_cast<int>(stock.recordToChange)) + "     " + week.date;
  WriteTexts(con, {{3, kBoxColumn + 1, title},
                   {5, kBoxColumn + 1, " REC.       DATE      PRICE "},
                   {6, kBoxColumn + 1, numberAndDate}});
  WriteAt(con, 6, 43, FormatPicture(week.price, "####.###"), LineEnd::KeepOpen);
  WriteAt(con, 6, kBoxRightColumn, std::string(1, kDoubleBox.vertical));
}

// A file without weeks has nothing to change: the bell, a word, and the stock timer menu.
[[noreturn]] void RefuseEmptyFile(Session& s) {
  ShowNotice(s.con, {10, 24, "THE FILE HAS NO RECORDS TO CHANGE"});
  RestartIntoStockTimerMenu(s);
}

void ChangeWeek(Session& s, const std::vector<stock::PriceRecord>& weeksSeen) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  if (weeksSeen.empty()) RefuseEmptyFile(s);
  AskRecordToChange(s, static_cast<long>(weeksSeen.size()));
  const stock::PriceRecord& seen = weeksSeen[static_cast<std::size_t>(stock.recordToChange - 1)];
  DrawWeekBox(con, stock, seen);
  // The date entry of the data entry program; the change itself stays under the stock timer's
  // error handler.
  EnterCorrectionDate(s);
  ArmStockTimerErrorHandler(s);
  s.files.ChangeDirectory("\\QUILM\\MKT1");
  AskPrice(s, kPricePrompt);
  // Only the week the box showed is changed: not one that another program changed or moved since.
  if (stock::ChangeWeek(s.files, stock.ticker, stock.recordToChange, seen, {stock.date, stock.price}) ==
      stock::ChangeOutcome::WeekChanged) {
    WeekChangedToStockTimerMenu(s);
  }
}

bool WantsMoreChanges(Console& con) {
  con.ClearScreen();
  WriteAt(con, 10, 22, "DO YOU HAVE MORE CHANGES - Y OR N?");
  const Key key = con.WaitForKey();
  con.ClearScreen();
  return key == "Y" || key == "y";
}

}  // namespace

void CorrectOrDelete(Session& s) {
  Console& con = s.con;
  // The change of a record shares CDD with the entry programs.
  StartEntryRun(s);
  s.mem().stock.recordToChange = 0;
  con.ClearScreen();
  WriteAt(con, 19, 24, " PRESS F1 AND ENTER TO EXIT ", kFieldStyle);
  UseStyle(con, kProgramScreen);
  // The stock timer's leave handler is armed: F1 leads to the home screen.
  con.TrapOn(kTrapF1);
  AskTicker(s, {{9, 16, "WHAT STOCK DO YOU WANT (Enter the ticker)"}});
  do {
    // The file as it stands when the choice is offered: what a change or a deletion is about.
    const std::vector<stock::PriceRecord> weeks = stock::ReadWeeks(s.files, s.mem().stock.ticker);
    if (!ChoosesChange(con)) DeleteRecord(s, weeks);
    ChangeWeek(s, weeks);
  } while (WantsMoreChanges(con));
  RestartIntoStockTimerMenu(s);
}

}  // namespace supl
