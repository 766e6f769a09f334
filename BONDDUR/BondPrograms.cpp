#include "BONDDUR/BondPrograms.h"

#include <string>

#include "BONDDUR/BondScreen.h"
#include "BONDDUR/BondSteps.h"
#include "console/base/Errors.h"
#include "console/terminal/Console.h"
#include "console/terminal/KeyTraps.h"
#include "SUPLPROG/KeyHandlers.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr int kIntroBoxWidth = 42;
// The intro box: white on light blue, with a cyan border that stays for the bond screens.
constexpr ScreenStyle kIntroBoxStyle{Color::White, Color::LightBlue};
constexpr Color kIntroBorder = Color::Cyan;

// Whatever goes wrong ends the visit: the bonds are lost and the home screen comes back.
void BondError(Session& s, int /*errorCode*/) {
  ShowNotice(s.con, {10, 32, "UNKNOWN ERROR"});
  s.mem().bonds = BondWorkspace{};
  s.home(s);
}

void ShowIntro(Console& con) {
  WriteAt(con, 20, 26, " F1 FOR SUPPLEMENTAL PROGRAM MENU ", kFieldStyle);
  UseStyleWithBorder(con, kIntroBoxStyle, kIntroBorder);
  WriteTexts(con, {
                      {8, 21, BoxTop(kSingleBox, kIntroBoxWidth)},
                      {9, 21, BoxRow(kSingleBox, "               BOND DURATION", kIntroBoxWidth)},
                      {10, 21, BoxDoubleRule(kIntroBoxWidth)},
                      {11, 21, BoxRow(kSingleBox, "    This program is applicable only if    ", kIntroBoxWidth)},
                      {12, 21, BoxRow(kSingleBox, " interest payments are paid semi-annually ", kIntroBoxWidth)},
                      {13, 21, BoxBottom(kSingleBox, kIntroBoxWidth)},
                  });
  AwaitEnterAt(con, 16, 31, "PRESS ENTER TO CONTINUE ", false);
}

// The bonds are discarded on the way out. The supplemental menu is reached by a jump, so it never
// returns into the bond programs.
[[noreturn]] void LeaveBondPrograms(Session& s) {
  s.con.ClearScreen();
  s.mem().bonds = BondWorkspace{};
  JumpHome(s);
}

// Each bond program hands over to the next by a jump, so that moving between them never deepens the
// stack.
constexpr MenuRow kBondMenuRows[] = {
    {"FOR MORE BOND DURATION --------- PRESS 1", '1', 40, [](Session&) { JumpTo(BondEntry); }},
    {"FOR PORTFOLIO DURATION --------- PRESS 2", '2', 40, [](Session&) { JumpTo(PortfolioDuration); }},
    {"FOR INTEREST RATE SENSITIVITY -- PRESS 3", '3', 40, [](Session&) { JumpTo(RateSensitivity); }},
    {"FOR SUPPLEMENTAL PROGRAM MENU -- PRESS M", 'M', 40, LeaveBondPrograms},
};

}  // namespace

constinit const MenuTable kBondMenu{
    {"BOND DURATION/SENSITIVITY MENU", 8, 17, 62, kWhiteMenu, {Color::White, Color::Blue}}, kBondMenuRows};

void BondPrograms(Session& s) {
  Console& con = s.con;
  s.mem().errorHandler = BondError;
  con.ClearScreen();
  BondWorkspace& ws = s.mem().bonds;
  ws = BondWorkspace{};
  ws.pictureA = "#,###,###.##";
  ws.pictureB = "#,###.##";
  RegisterLeaveKey(s, LeaveColors::Normal);
  con.TrapOn(kTrapF1);
  ArmCalculatorKey(s);
  con.PollKeyEvents();  // a press remembered while F1 or F7 was stopped runs before the intro
  ShowIntro(con);
  JumpTo(BondEntry);
}

void BondMenuStep(Session& s) {
  Console& con = s.con;
  AwaitEnterAt(con, 19, 15, "PRESS ENTER TO CONTINUE ", false);
  con.ClearScreen();
  std::string& choice = s.mem().bonds.menuChoice;
  ShowBondMenu(s, choice);
  con.ClearScreen();
  UseStyle(con, kProgramScreen);
  ChosenProgram(kBondMenu, choice)(s);
  // Every program of the menu ends in a jump.
  RaiseError(kErrIllegalFunctionCall);
}

}  // namespace supl
