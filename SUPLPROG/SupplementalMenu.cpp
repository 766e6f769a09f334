#include "SUPLPROG/SupplementalMenu.h"

#include <unistd.h>

#include <filesystem>

#include "BONDDUR/BondPrograms.h"
#include "console/terminal/ScreenForm.h"
#include "INTRPROG/InterestPrograms.h"
#include "STKSTUDY/DataEntry.h"
#include "STKSTUDY/StockTimer.h"
#include "STKSTUDY/StockTimerTargets.h"
#include "SUPLPROG/Calculator.h"
#include "SUPLPROG/KeyHandlers.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"

namespace supl {

namespace {

constexpr const char* kMainProgramName = "KALVMAN";
constexpr const char* kMainDirectory = "\\QUILM";

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored) && access(path.c_str(), X_OK) == 0;
}

// A choice whose programs are not part of this build: the bell, and the menu again.
[[noreturn]] void Unavailable(Session& s) {
  s.con.Beep();
  JumpTo(SupplementalMenu);
}

[[noreturn]] void ReportMainProgramMissing(Session& s) {
  ShowMainProgramMissing(s);
  JumpTo(SupplementalMenu);
}

[[noreturn]] void HandOffToMainProgram(Session& s) {
  s.con.ClearScreen();
  // Without its directory the main program is as missing as without its file; the user keeps the
  // menu and the current directory.
  std::error_code ignored;
  if (!std::filesystem::is_directory(s.files.root().resolveDirectory(kMainDirectory), ignored)) {
    ReportMainProgramMissing(s);
  }
  s.files.ChangeDirectory(kMainDirectory);
  const std::filesystem::path program = s.files.root().fileInCurrentDirectory(kMainProgramName);
  if (!IsExecutableFile(program)) ReportMainProgramMissing(s);
  throw EndSignal{EndSignal::Kind::HandOff, program};
}

[[noreturn]] void ReturnToSystem(Session& s) {
  s.con.ClearScreen();
  s.files.ChangeDirectory("\\");
  throw EndSignal{EndSignal::Kind::ReturnToSystem, {}};
}

void EnterBondPrograms(Session& s) {
  UseStyle(s.con, kProgramScreen);
  BondPrograms(s);
}

// The stock timer starts through a restart, with all memory cleared.
void EnterStockTimer(Session& s) {
  if (!s.restartTargets.stockTimer) Unavailable(s);
  UseStyle(s.con, kProgramScreen);
  s.mem().ActiveProgram = code::kRestartStockTimer;
  RestartProgram(s);
}

constexpr MenuRow kSupplementalMenuRows[] = {
    {"FOR INTEREST RATE PROGRAMS ----- PRESS 1", '1', 40, InterestPrograms},
    {"FOR BOND DURATION CALCULATION -- PRESS 2", '2', 40, EnterBondPrograms},
    {"FOR STOCK RUNNING AVERAGES ----- PRESS 3", '3', 40, EnterStockTimer},
    kSeparatorRow,
    {"KALVENDORMATICS MAIN PROGRAM --- PRESS M", 'M', 40, HandOffToMainProgram},
    {"EXIT (RETURN TO SYSTEM) -------- PRESS S", 'S', 40, ReturnToSystem},
};

}  // namespace

constinit const MenuTable kSupplementalMenu{
    {"KALVENDORMATICS SUPPLEMENTAL PROGRAMS", 5, 19, 64, kGreyMenu, kYellowLightBar}, kSupplementalMenuRows};

MenuTableSet ProgramMenus() {
  return {&kBondMenu, &kInterestMenu, &kPresentationMenu, &kSupplementalMenu, &kStockTimerMenu, &kEntryMethodMenu};
}

void ConnectHomeScreen(Session& s) {
  s.home = SupplementalMenu;
  s.menuTables = ProgramMenus();
}

void ConnectSubsystems(Session& s) {
  ConnectHomeScreen(s);
  s.restartTargets = StockTimerTargets();
}

void ShowMainProgramMissing(Session& s) {
  s.con.Beep();
  WriteAt(s.con, 12, 25, "MAIN PROGRAM KALVMAN NOT FOUND");
  s.con.WaitSeconds(2);
}

void SupplementalMenu(Session& s) {
  Console& con = s.con;
  // The shell arms no error handler: whichever subsystem was left to come here, by F1, F7 or its
  // menu, a fault at the home screen is the shell's own.
  s.mem().errorHandler = nullptr;
  // Whatever stock entry program was left to come here has ended.
  s.entryRun.reset();
  std::string& choice = s.mem().supplementalChoice;
  choice.clear();
  ArmCalculatorKey(s);
  con.PollKeyEvents();  // an F7 pressed while the calculator was open opens it again now
  // The price chart's calculator key leaves the graphics screen standing; the home screen and the
  // programs chosen from it are text screens.
  if (con.screen().videoMode() == VideoMode::Graphics) con.SetVideoMode(VideoMode::Text);
  UseStyle(con, kProgramScreen);
  con.ClearScreen();
  ShowCalculatorHint(con, 18, 34);
  choice = "3";
  ShowSupplementalMenu(s, choice);
  ChosenProgram(kSupplementalMenu, choice)(s);
}

}  // namespace supl
