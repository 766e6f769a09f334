// The stock timer's start, its menu loop and the dispatch from a menu key to its program.
#include "STKSTUDY/StockTimer.h"

#include <algorithm>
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
#include "STKSTUDY/SummaryReport.h"
#include "STKSTUDY/TickerList.h"
#include "STKSTUDY/ViewStock.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"

namespace supl {

namespace {

constexpr std::string_view kProductDirectory = "\\QUILM";
constexpr std::string_view kStockDirectory = "\\QUILM\\MKT1";
constexpr std::string_view kFirstLitChoice = "4";

[[noreturn]] void LeaveStockTimer(Session& s) {
  s.files.CloseAll();
  s.mem().errorHandler = nullptr;
  JumpHome(s);
}

struct StockProgram {
  std::string_view key;
  void (*program)(Session&);
};

// The stock timer menu's keys and what each starts. A program that returns goes back to the menu.
constexpr StockProgram kStockPrograms[] = {
    {"0", AddTickerToList},
    {"1", DataEntry},
    {"2",
     [](Session& s) {
       s.mem().ActiveProgram = code::kCorrectingRecord;
       CorrectOrDelete(s);
     }},
    {"3", SplitAdjustment},
    {"4", ViewStock},
    {"5", SummaryReport},
    {"6", PriceChart},
    {"7", EraseStock},
    {"8", ShowTickerList},
    {"M", LeaveStockTimer},
};

void RunChosenProgram(Session& s, std::string_view choice) {
  const auto chosen = std::ranges::find(kStockPrograms, choice, &StockProgram::key);
  if (chosen != std::end(kStockPrograms)) chosen->program(s);
}

void ShowHints(Console& con) {
  UseStyle(con, kFieldStyle);
  WriteTexts(con, {{22, 14, "  This program is independent of the main program.   "},
                   {23, 14, "  It may or may not contain the same ticker symbols. "}});
  // The last line stays open, so that the screen does not scroll.
  WriteAt(con, 24, 14, "                   CALCULATOR - F7                   ", LineEnd::KeepOpen);
}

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
    s.files.ChangeDirectory(kStockDirectory);
    con.ClearScreen();
    RunChosenProgram(s, choice);
  }
}

}  // namespace

void StockTimer(Session& s) {
  ArmStockTimerErrorHandler(s);
  s.files.CloseAll();
  s.con.ClearScreen();
  // This screen has no function-key line to hide.
  s.files.ChangeDirectory(kProductDirectory);
  const SettingsRecord settings = ReadSettingsRecord(s.files);
  s.mem().stock.graphicsPresent = settings.graphicsPresent;
  s.mem().stock.printerSelection = settings.printerSelection;
  ResumeStockTimer(s);
}

void ResumeStockTimer(Session& s) {
  s.con.SetVideoMode(VideoMode::Text);
  UseStyleWithBorder(s.con, kProgramScreen);
  s.files.ChangeDirectory(kProductDirectory);
  ArmStockTimerKeys(s);
  StockTimerMenuLoop(s);
}

void RestartWithCode(Session& s, float code) {
  s.mem().ActiveProgram = code;
  RestartProgram(s);
}

void RestartIntoStockTimerMenu(Session& s) {
  RestartWithCode(s, code::kRestartStockTimer);
  // Code 20 always restarts; coming back here would be a fault of the shell.
  RaiseError(kErrIllegalFunctionCall);
}

}  // namespace supl
