/*
 * Leads the user from the presentation menu through the loan questions to a finished schedule.
 * LoanAmortization clears the running values and hands over to the chosen row, which fills the
 * LoanValues in program memory and computes the payment. RunSchedule then drives a ScreenSchedule
 * or a PrintedSchedule through the same ScheduleOutput calls, so the two presentations differ in
 * their output and in what is asked beforehand. No path returns to its caller: a run ends in the
 * closing question, and the menu's last row jumps back to the interest rate menu.
 */
#include "INTRPROG/LoanAmortization.h"

#include "console/base/Errors.h"
#include "console/print/PrinterOutput.h"
#include "console/terminal/ScreenForm.h"
#include "INTRPROG/InterestPrograms.h"
#include "INTRPROG/LoanSchedule.h"
#include "SUPLPROG/Calculator.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/PreparePrinter.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr std::size_t kLongestTitle = 50;
constexpr int kScheduleTop = 8;
constexpr int kScheduleBottom = 24;
constexpr int kQuestionColumn = 17;

const ScheduleColumns kScreenColumns{
    {{2, 16, 35, 52, 70}, {"PAYMENT", "REMAINING", "MONTHLY", "PRINCIPAL", "INTEREST"}},
    {{2, 16, 35, 54, 71}, {"NUMBER", "PRINCIPAL", "PAYMENT", "PAYMENT", "PAYMENT"}},
    2,
    12,
    29,
    48,
    65,
    2,
    6};
const LabelledAmount kScreenTotal{20, "TOTAL OF ALL PAYMENTS  ---", 47};
const LoanTermsColumns kScreenTerms{{2, "PRINCIPAL ", 12}, 33, {54, "INTEREST RATE - ", 72}, 77};

// The schedule on the screen: the summary block and the column headings stay on rows 1 to 7,
// each year is shown on rows 8 to 21 and waits for a key.
class ScreenSchedule final : public ScheduleOutput {
 public:
  explicit ScreenSchedule(Session& s) : s_(s), con_(s.con), money_(s.mem().interest.shared.moneyPicture) {}

  void headings(const LoanValues& v) override {
    con_.ClearScreen();
    // The month is 0 only before the first payment, so the summary goes with the opening headings
    // and is not repeated by headings asked for later in the schedule.
    if (v.month == 0) summaryBlock(v);
    WriteColumnHeadings(con_, kScreenColumns);
    // Set after the headings are written, so that the lines that follow scroll beneath them. The
    // region outlasts the schedule; AskAnotherRun resets it once a key is pressed.
    con_.SetScrollRegion(kScheduleTop, kScheduleBottom);
  }
  void monthLine(const LoanValues& v) override { WriteMonthLine(con_, v, kScreenColumns, money_); }
  void yearBreak(const LoanValues& v) override {
    WriteYearLine(con_, v, kScreenColumns, money_);
    PauseForKey(s_);
  }
  // Unlike a year break there is no pause here, because the closing question that follows waits
  // for a key itself.
  void scheduleEnd(const LoanValues& v) override { WriteYearLine(con_, v, kScreenColumns, money_); }
  void stepBoundary() override { con_.PollKeyEvents(); }

 private:
  void summaryBlock(const LoanValues& v) {
    con_.TabTo(28);
    con_.PrintText("LOAN AMORTIZATION PROGRAM");
    con_.TabTo(20);
    con_.PrintText(Rule(kSingleBox.horizontal, 40));
    WriteLabelledAmount(con_, kScreenTotal, TotalOfAllPayments(v), money_);
    con_.PrintText("");
    WriteLoanTermsLine(con_, v, kScreenTerms, money_);
  }

  Session& s_;
  Console& con_;
  std::string money_;
};

// The schedule on paper; the screen is cleared with each heading and stays blank meanwhile.
class PrintedSchedule final : public PaperSchedule {
 public:
  PrintedSchedule(Session& s, PrinterOutput& printer)
      : PaperSchedule(printer, s.mem().interest.shared.printerSelection, s.mem().interest.shared.moneyPicture),
        con_(s.con) {}

  // Only the screen is handled here; the heading on paper is left to PaperSchedule.
  void headings(const LoanValues& v) override {
    con_.ClearScreen();
    PaperSchedule::headings(v);
  }
  void stepBoundary() override { con_.PollKeyEvents(); }

 private:
  Console& con_;
};

void AskLoanTitle(Console& con, LoanValues& v) {
  // A title of 50 characters is accepted and one of 51 is refused. The message stays for two
  // seconds, since the next pass clears the screen.
  for (;;) {
    con.ClearScreen();
    AskAt(con, 10, 5, "WHAT IS THE LOAN TITLE", true, v.title);
    if (v.title.size() <= kLongestTitle) return;
    con.ClearScreen();
    con.Beep();
    con.PrintText("LIMIT 50 CHAR.");
    con.WaitSeconds(2);
  }
}

void AskEffectiveDate(Console& con, LoanValues& v) {
  con.ClearScreen();
  WriteHint(con, 7, 12, " Format may be MO/DAY/YEAR or DAY/MO/YEAR or YEAR/MO/DAY ");
  // Stored as typed: none of the formats is checked, the date is only printed.
  AskAt(con, 10, 5, "WHAT IS THE EFFECTIVE DATE OF THE LOAN", true, v.effectiveDate);
}

// The principal form, asked until principal, rate and years are all greater than zero.
void AskLoanTerms(Console& con, LoanValues& v) {
  for (;;) {
    con.ClearScreen();
    // The loan values outlive a run and LoanAmortization does not reset this counter, so it is
    // cleared here; a count left from an earlier loan would otherwise carry into the new one.
    v.yearCounter = 0;
    AskAt(con, 10, 15, "WHAT IS THE PRINCIPAL AMOUNT OF THE LOAN", true, v.principal);
    AskAt(con, 12, 15, "WHAT IS THE INTEREST RATE", true, v.yearlyRate);
    // Computed before the entries are checked, which does no harm: a refused form asks for all
    // three values again and computes the rate afresh.
    ComputeMonthlyRate(v);
    AskAt(con, 14, 15, "AMORTIZED OVER HOW MANY YEARS", true, v.years);
    if (v.principal > 0 && v.yearlyRate > 0 && v.years > 0) return;
    con.ClearScreen();
    con.Beep();
    con.PrintText("");
    con.PromptedInput("INPUT ERROR - PRESS ENTER TO RETRY", true, v.retryAnswer);
  }
}

// The loan's terms, then its monthly payment (F1 and F7 act while it is found).
void AskLoanTermsAndPayment(Console& con, LoanValues& v) {
  AskLoanTerms(con, v);
  ComputePayment(v, WorkPacer([&con] { con.PollKeyEvents(); }));
}

// The presentation menu; the key chosen is left in the presentation choice.
void ChoosePresentation(Session& s) {
  Console& con = s.con;
  std::string& choice = s.mem().interest.shared.presentationChoice;
  con.ClearScreen();
  // This key belongs to the first row, unlike the interest rate menu's starting choice of 0, which
  // matches none.
  choice = "1";
  ShowCalculatorHint(con, 18, 32);
  ShowPresentationMenu(s, choice);
  UseStyleWithBorder(con, kProgramScreen);
}

[[noreturn]] void ShowOnScreen(Session& s, LoanValues& v) {
  ScreenSchedule out(s);
  RunSchedule(v, out);
  FinishRun(s, ClosingQuestion{1, 1, kQuestionColumn, true}, LoanAmortization);
}

[[noreturn]] void PrintOnPaper(Session& s, LoanValues& v) {
  // The printer output is declared before the schedule constructed on it, and both stay in scope
  // while the closing question is asked.
  PrinterOutput printer(s.printer);
  PrintedSchedule out(s, printer);
  RunSchedule(v, out);
  FinishRun(s, ClosingQuestion{3, 1, kQuestionColumn, true}, LoanAmortization);
}

[[noreturn]] void ScheduleOnScreen(Session& s) {
  LoanValues& v = s.mem().interest.loan;
  AskLoanTermsAndPayment(s.con, v);
  ShowOnScreen(s, v);
}

[[noreturn]] void ScheduleOnPaper(Session& s) {
  Console& con = s.con;
  LoanValues& v = s.mem().interest.loan;
  // The printer is prepared before the first question, so an error raised there comes before the
  // user has typed anything.
  PreparePrinter(s, s.mem().interest.shared.printerSelection, kLoanScheduleTitle);
  AskLoanTitle(con, v);
  AskEffectiveDate(con, v);
  AskLoanTermsAndPayment(con, v);
  PrintOnPaper(s, v);
}

// Goes to the menu without its set-up, as the key handlers and pictures set on the way in still
// hold.
[[noreturn]] void BackToInterestMenu(Session& /*s*/) { JumpTo(InterestMenu); }

constexpr MenuRow kPresentationMenuRows[] = {
    {"TO SCREEN THE AMORTIZATION TABLE ------ PRESS 1", '1', 47, ScheduleOnScreen},
    {"TO HARD PRINT THE AMORTIZATION TABLE -- PRESS 2", '2', 47, ScheduleOnPaper},
    {"TO RETURN TO THE INTEREST RATE MENU --- PRESS M", 'M', 47, BackToInterestMenu},
};

}  // namespace

constinit const MenuTable kPresentationMenu{{"SELECT PRESENTATION", 7, 14, 66, kGreyMenu, kYellowLightBar},
                                            kPresentationMenuRows};

void LoanAmortization(Session& s) {
  Console& con = s.con;
  LoanValues& v = s.mem().interest.loan;
  ChoosePresentation(s);
  // Values kept from the previous run must be cleared before a schedule starts: a month other than
  // 0 would suppress the summary block, and the paid totals would include the earlier loan.
  v.month = 0;
  v.principalPaid = 0;
  v.interestPaid = 0;
  con.ClearScreen();
  con.PrintText("");
  con.PrintText("");
  ChosenProgram(kPresentationMenu, s.mem().interest.shared.presentationChoice)(s);
  // Each presentation ends in a jump.
  RaiseError(kErrIllegalFunctionCall);
}

}  // namespace supl
