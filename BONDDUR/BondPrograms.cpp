#include "BONDDUR/BondPrograms.h"

#include <string>

#include "BONDDUR/BondScreen.h"
#include "BONDDUR/BondSteps.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "SUPLPROG/KeyHandlers.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/SupplementalMenu.h"

namespace supl {

namespace {

constexpr int kF1 = 1;
constexpr int kIntroBoxWidth = 42;
// The intro box: white on light blue, with a cyan border that stays for the bond screens.
constexpr ScreenStyle kIntroBoxStyle{color::kWhite, color::kLightBlue};
constexpr int kIntroBorder = color::kCyan;

// Whatever goes wrong ends the visit: the bonds are lost and the home screen comes back.
void BondError(Session& s, int /*errorCode*/) {
  Console& con = s.con;
  con.ClearScreen();
  con.Beep();
  WriteAt(con, 10, 32, "UNKNOWN ERROR");
  con.WaitSeconds(2);
  s.mem().bonds = BondWorkspace{};
  SupplementalMenu(s);
}

std::string IntroBoxRow(std::string_view inner) {
  std::string text(inner);
  text.resize(kIntroBoxWidth, ' ');
  return cp437::kBoxVertical + text + cp437::kBoxVertical;
}

std::string IntroBoxRule(char left, char middle, char right) {
  return left + std::string(kIntroBoxWidth, middle) + right;
}

void ShowIntro(Console& con) {
  WriteAt(con, 20, 26, " F1 FOR SUPPLEMENTAL PROGRAM MENU ", kFieldStyle);
  UseStyleWithBorder(con, kIntroBoxStyle, kIntroBorder);
  WriteAt(con, 8, 21, IntroBoxRule(cp437::kBoxTopLeft, cp437::kBoxHorizontal, cp437::kBoxTopRight));
  WriteAt(con, 9, 21, IntroBoxRow(std::string(15, ' ') + "BOND DURATION"));
  WriteAt(con, 10, 21,
          IntroBoxRule(cp437::kBoxDoubleTeeRight, cp437::kBoxDoubleHorizontal, cp437::kBoxDoubleTeeLeft));
  WriteAt(con, 11, 21, IntroBoxRow("    This program is applicable only if    "));
  WriteAt(con, 12, 21, IntroBoxRow(" interest payments are paid semi-annually "));
  WriteAt(con, 13, 21, IntroBoxRule(cp437::kBoxBottomLeft, cp437::kBoxHorizontal, cp437::kBoxBottomRight));
  con.MoveCursor(16, 31);
  AwaitEnter(con, "PRESS ENTER TO CONTINUE ", false);
}

// The bonds are discarded on the way out. The supplemental menu is reached by a jump, so it never
// returns into the bond programs.
[[noreturn]] void LeaveBondPrograms(Session& s) {
  s.con.ClearScreen();
  s.mem().bonds = BondWorkspace{};
  JumpTo(SupplementalMenu);
}

}  // namespace

void BondPrograms(Session& s) {
  Console& con = s.con;
  s.mem().errorHandler = BondError;
  con.ClearScreen();
  BondWorkspace& ws = s.mem().bonds;
  ws = BondWorkspace{};
  ws.pictureA = "#,###,###.##";
  ws.pictureB = "#,###.##";
  RegisterLeaveKey(s, LeaveColors::Normal);
  con.TrapOn(kF1);
  ArmCalculatorKey(s);
  con.PollKeyEvents();  // a press remembered while F1 or F7 was stopped runs before the intro
  ShowIntro(con);
  JumpTo(BondEntry);
}

void BondMenuStep(Session& s) {
  Console& con = s.con;
  con.MoveCursor(19, 15);
  AwaitEnter(con, "PRESS ENTER TO CONTINUE ", false);
  con.ClearScreen();
  std::string& choice = s.mem().bonds.menuChoice;
  ShowBondMenu(s, choice);
  con.ClearScreen();
  UseStyle(con, kProgramScreen);
  if (choice == "1") JumpTo(BondEntry);
  if (choice == "2") JumpTo(PortfolioDuration);
  if (choice == "3") JumpTo(RateSensitivity);
  LeaveBondPrograms(s);
}

}  // namespace supl
