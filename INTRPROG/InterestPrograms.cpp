#include "INTRPROG/InterestPrograms.h"

#include "console/base/Errors.h"
#include "console/files/SettingsRecord.h"
#include "console/terminal/Palette.h"
#include "INTRPROG/CompoundDiscount.h"
#include "INTRPROG/LoanAmortization.h"
#include "INTRPROG/WithdrawalRateAdders.h"
#include "SUPLPROG/Calculator.h"
#include "SUPLPROG/KeyHandlers.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr int kHighestTrappedKey = 10;
// The interest rate menu is the one screen in white on blue, with a yellow border.
constexpr ScreenStyle kInterestMenuScreen{Color::White, Color::Blue};
constexpr Color kInterestMenuBorder = Color::Yellow;

// The printer selection of record 1 of SETIT in the current directory. A settings file that
// cannot be opened or read at all counts as printer selection 0: the error handler would only
// start the programs again, fail again and never let the user in.
std::int16_t ReadPrinterSelection(Session& s) {
  std::int16_t selection = 0;
  try {
    selection = ReadSettingsRecord(s.files).printerSelection;
  } catch (const BasicError&) {
    selection = 0;
  }
  s.files.CloseAll();
  return selection;
}

void SetPictures(InterestShared& shared) {
  shared.moneyPicture = "##,###,###.##";
  shared.withdrawalPicture = "###,###.##";
  shared.ratePicture = "###.##";
}

constexpr MenuRow kInterestMenuRows[] = {
    {"FOR LOAN AMORTIZATION PROGRAM ------------------ PRESS 1", '1', 56, LoanAmortization},
    {"TO COMPOUND A SINGLE VALUE FOR 'N' PERIODS  ---- PRESS 2", '2', 56, CompoundSingleValue},
    {"TO DISCOUNT A SINGLE VALUE FOR 'N' PERIODS ----- PRESS 3", '3', 56, DiscountSingleValue},
    {"TO DISCOUNT A SERIES OF VALUES FOR 'N' PERIODS - PRESS 4", '4', 56, DiscountSeries},
    {"FOR UNIFORM WITHDRAWALS TO DEPLETE AN ACCOUNT -- PRESS 5", '5', 56, UniformWithdrawals},
    {"INTEREST RATE TO COMPOUND TO A GIVEN AMOUNT ---- PRESS 6", '6', 56, ImpliedInterestRate},
    {"COMPOUNDED AMOUNT WITH ANNUAL PRINCIPAL ADDERS - PRESS 7", '7', 56, AnnualAdders},
    kSeparatorRow,
    {"TO RETURN TO THE SUPPLEMENTARY PROGRAMS MENU --- PRESS M", 'M', 56, JumpHome},
};

}  // namespace

constinit const MenuTable kInterestMenu{{"INTEREST RATE PROGRAM", 7, 10, 71, kGreyMenu, kYellowLightBar},
                                        kInterestMenuRows};

void InterestPrograms(Session& s) {
  InterestState& interest = s.mem().interest;
  interest = InterestState{};
  s.mem().errorHandler = InterestErrorHandler;
  interest.shared.printerSelection = ReadPrinterSelection(s);
  InterestMenuWithSetup(s);
}

void InterestMenuWithSetup(Session& s) {
  Console& con = s.con;
  UseStyleWithBorder(con, kInterestMenuScreen, kInterestMenuBorder);
  con.ClearScreen();
  RegisterLeaveKey(s, LeaveColors::Current);
  ArmCalculatorKey(s);
  SetPictures(s.mem().interest.shared);
  // Only F1 and F7 have handlers; the other function keys are switched on as well.
  for (int key = 1; key <= kHighestTrappedKey; ++key) con.TrapOn(key);
  InterestMenu(s);
}

void InterestMenu(Session& s) {
  Console& con = s.con;
  std::string& choice = s.mem().interest.shared.menuChoice;
  choice = "0";  // no item has this key: the light bar starts on M
  ShowCalculatorHint(con, 22, 33);
  ShowInterestMenu(s, choice);
  UseStyle(con, kProgramScreen);
  ChosenProgram(kInterestMenu, choice)(s);
  // Every program of the menu ends in a jump.
  RaiseError(kErrIllegalFunctionCall);
}

std::string AskAnotherRun(Session& s, int column) {
  Console& con = s.con;
  con.TabTo(column);
  con.PrintText("FOR ANOTHER RUN -------------------- PRESS 1");
  con.TabTo(column);
  con.PrintText("FOR THE INTEREST PROGRAM MENU ------ PRESS 2");
  std::string& choice = s.mem().interest.shared.menuChoice;
  choice = con.WaitForKey();
  con.ResetScrollRegion();
  return choice;
}

void FinishRun(Session& s, const ClosingQuestion& question, Program again) {
  Console& con = s.con;
  int blankLines = question.blankLinesFirst;
  for (;;) {
    for (int i = 0; i < blankLines; ++i) con.PrintText("");
    const std::string key = AskAnotherRun(s, question.column);
    if (key == "1") JumpTo(std::move(again));
    if (key == "2") JumpTo(InterestMenuWithSetup);
    con.Beep();
    con.ClearScreen();
    if (question.tryAgainMessage) con.PrintText("TRY AGAIN");
    blankLines = question.blankLinesAgain;
  }
}

void PauseForKey(Session& s) {
  s.con.PrintText("PRESS ANY KEY TO CONTINUE");
  s.con.WaitForKey();
}

void StartOverToMenu(Session& s) {
  Console& con = s.con;
  con.ClearScreen();
  con.Beep();
  con.PrintText("");
  con.PrintText("ENTRIES MUST BE GREATER THAN ZERO - START OVER");
  JumpTo(InterestMenu);
}

}  // namespace supl
