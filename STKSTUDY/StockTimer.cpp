// The stock timer's start, its menu loop and the dispatch from a menu key to its program.
#include "STKSTUDY/StockTimer.h"

#include <string>
#include <string_view>

#include "console/base/Errors.h"
#include "console/files/SettingsRecord.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/CorrectRecord.h"
#include "STKSTUDY/DataEntry.h"
#include "STKSTUDY/EntryRun.h"
#include "STKSTUDY/EraseStock.h"
#include "STKSTUDY/PriceChart.h"
#include "STKSTUDY/SplitAdjustment.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/SummaryReport.h"
#include "STKSTUDY/TickerList.h"
#include "STKSTUDY/ViewStock.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"

namespace supl {

namespace {

// Assigned before each showing of the menu, so the user's last choice does not stay lit.
constexpr std::string_view kFirstLitChoice = "4";

// The handler is dropped before the jump so that it does not answer errors raised after the stock
// timer is left; StockTimerError leaves in the same order.
[[noreturn]] void LeaveStockTimer(Session& s) {
  s.files.CloseAll();
  s.mem().errorHandler = nullptr;
  JumpHome(s);
}

// A program that returns goes back to the menu.
constexpr MenuRow kStockTimerMenuRows[] = {
    {"TO CREATE OR ADD TO LIST OF STOCK TICKERS --- PRESS 0", '0', 53, AddTickerToList},
    kSeparatorRow,
    {"TO ADD WEEKLY PRICES TO STOCK PRICE FILES --- PRESS 1", '1', 53, DataEntry},
    {"TO CORRECT OR DELETE A STOCK PRICE RECORD --- PRESS 2", '2', 53, CorrectOrDelete},
    {"TO ADJUST STOCK FOR SPLITS OR GAIN PAYOUT --- PRESS 3", '3', 53, SplitAdjustment},
    kSeparatorRow,
    {"TO VIEW A STOCK PRICE FILE AND THE AVERAGE -- PRESS 4", '4', 53, ViewStock},
    {"TO HARD PRINT SUMMARY LISTING OF STOCKS ----- PRESS 5", '5', 53, SummaryReport},
    {"TO GRAPHICALLY VIEW THE STOCK PERFORMANCE --- PRESS 6", '6', 53, PriceChart},
    kSeparatorRow,
    {"TO ERASE A STOCK PRICE FILE ----------------- PRESS 7", '7', 53, EraseStock},
    {"TO SCREEN THE LIST OF STOCKS ---------------- PRESS 8", '8', 53, ShowTickerList},
    {"TO RETURN TO THE SUPPLEMENTAL PROGRAMS MENU - PRESS M", 'M', 53, LeaveStockTimer},
};

// The three texts are padded to 53 characters each, so they form an even block from column 14 to
// column 66.
void ShowHints(Console& con) {
  UseStyle(con, kFieldStyle);
  WriteTexts(con, {{22, 14, "  This program is independent of the main program.   "},
                   {23, 14, "  It may or may not contain the same ticker symbols. "}});
  // The last line stays open, so that the screen does not scroll.
  WriteAt(con, 24, 14, "                   CALCULATOR - F7                   ", LineEnd::KeepOpen);
}

// Each pass ends the entry run before the menu appears, whichever program came back. The choice
// lives in program memory: the menu receives it with the lit row's key, and the same string then
// selects the program.
[[noreturn]] void StockTimerMenuLoop(Session& s) {
  Console& con = s.con;
  std::string& choice = s.mem().stock.menuChoice;
  for (;;) {
    EndEntryRun(s);
    con.ClearScreen();
    choice = kFirstLitChoice;
    ShowHints(con);
    ShowStockTimerMenu(s, choice);
    UseStyleWithBorder(con, kProgramScreen);
    // The stock files are opened by bare names such as TKRLIST, so the directory must be set
    // before the program runs.
    s.files.ChangeDirectory(stock::kStockDirectory);
    con.ClearScreen();
    // A program that returns starts the next pass. M runs LeaveStockTimer, which does not return,
    // and that is the loop's regular way out.
    ChosenProgram(kStockTimerMenu, choice)(s);
  }
}

}  // namespace

constinit const MenuTable kStockTimerMenu{{"STOCK TIMER MENU", 4, 11, 69, kGreyMenu, {Color::White, Color::Cyan}},
                                          kStockTimerMenuRows};

// The error handler is armed first, so it already covers the reading of the settings.
void StockTimer(Session& s) {
  ArmStockTimerErrorHandler(s);
  s.files.CloseAll();
  s.con.ClearScreen();
  // This screen has no function-key line to hide.
  s.files.ChangeDirectory(stock::kProductDirectory);
  const SettingsRecord settings = ReadSettingsRecord(s.files);
  s.mem().stock.graphicsPresent = settings.graphicsPresent;
  s.mem().stock.printerSelection = settings.printerSelection;
  ResumeStockTimer(s);
}

// Sets up the screen, directory and keys again, but neither arms the error handler nor reads the
// settings; StockTimer does both before it calls this.
void ResumeStockTimer(Session& s) {
  s.con.SetVideoMode(VideoMode::Text);
  UseStyleWithBorder(s.con, kProgramScreen);
  s.files.ChangeDirectory(stock::kProductDirectory);
  ArmStockTimerKeys(s);
  StockTimerMenuLoop(s);
}

// The code is stored before the restart because RestartProgram is given nothing else that says
// where to go on.
void RestartWithCode(Session& s, float code) {
  s.mem().ActiveProgram = code;
  RestartProgram(s);
}

// The notices that end here are declared noreturn, so control must not come back to them; the
// raised error ensures that even if the restart returned.
void RestartIntoStockTimerMenu(Session& s) {
  RestartWithCode(s, code::kRestartStockTimer);
  // Code 20 always restarts; coming back here would be a fault of the shell.
  RaiseError(kErrIllegalFunctionCall);
}

}  // namespace supl
