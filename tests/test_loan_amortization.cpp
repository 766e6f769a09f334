// Program 1: the loan's payment and its schedule, on the screen and on paper.
#include <gtest/gtest.h>

#include "console/base/Errors.h"
#include "INTRPROG/LoanSchedule.h"
#include "tests/InterestFixture.h"

namespace supl::testing {
namespace {

// Drives the loan program from its prompts to the closing question and compares the screen rows or
// the printer's bytes with one worked example. The table of twelve months feeds both the screen
// check and OneYearReport, so a changed amount has to hold in both layouts. The start helpers
// bring the program to its principal prompt, loanTerms answers the prompts for principal, rate and
// years, and run then plays the queued input. Other tests vary the term, the printer selection or
// the entries to reach the page breaks, the refusals and the error handler. The last test calls
// the payment calculation directly, without a session.
const std::string kAnotherRun = Spaces(16) + "FOR ANOTHER RUN -------------------- PRESS 1";
const std::string kToTheMenu = Spaces(16) + "FOR THE INTEREST PROGRAM MENU ------ PRESS 2";

// The worked example: 10000 at 12 % over 1 year, month by month (remaining principal, principal
// part, interest part), the payment 888.49 throughout.
struct MonthRow {
  const char* month;
  const char* remaining;
  const char* principalPart;
  const char* interestPart;
};
// In month 1 the interest is 1 % of 10000, or 100.00. The payment of 888.49 leaves 788.49 for
// principal, and 9,211.51 remains. Interest is rounded to the cent each month: 92.1151 becomes
// 92.12 in month 2. The last payment is not adjusted, so the rounding leaves -0.02 at the end.
const MonthRow kOneYear[] = {
    {"1", "9,211.51", "788.49", "100.00"}, {"2", "8,415.14", "796.37", "92.12"}, {"3", "7,610.80", "804.34", "84.15"},
    {"4", "6,798.42", "812.38", "76.11"},  {"5", "5,977.91", "820.51", "67.98"}, {"6", "5,149.20", "828.71", "59.78"},
    {"7", "4,312.20", "837.00", "51.49"},  {"8", "3,466.83", "845.37", "43.12"}, {"9", "2,613.01", "853.82", "34.67"},
    {"10", "1,750.65", "862.36", "26.13"}, {"11", "879.67", "870.98", "17.51"},  {"12", "-0.02", "879.69", "8.80"},
};

// The printed report of the worked example after the printer set-up, titled HOUSE, effective
// 01/01/1991. Month numbers stand at column 6 with their blanks, amounts at 15, 29, 47 and 63.
std::string OneYearReport() {
  std::string r;
  r += PrinterLine(Spaces(27) + "LOAN AMORTIZATION SCHEDULE");
  r += PrinterLine(Spaces(5) + "LOAN TITLE -- HOUSE");
  // The total is the rounded payment times the number of months: 888.49 x 12 = 10,661.88.
  r += PrinterLine(Spaces(5) + "TOTAL OF ALL PAYMENTS  - " + Spaces(2) + Money("10,661.88") + Spaces(7) +
                   "EFFECTIVE DATE 01/01/1991");
  r += PrinterLine(Spaces(5) + "PRINCIPAL " + Money("10,000.00") + Spaces(7) + "TERM -  1 YEARS" + Spaces(5) +
                   "INTEREST RATE-12.00%");
  r += PrinterLine(Spaces(5) + std::string(70, '='));
  r += PrinterLine("");
  r += PrinterLine(Spaces(5) + "PAYMENT" + Spaces(6) + "REMAINING" + Spaces(7) + "MONTHLY" + Spaces(9) + "PRINCIPAL" +
                   Spaces(8) + "INTEREST");
  r += PrinterLine(Spaces(5) + "NUMBER" + Spaces(7) + "PRINCIPAL" + Spaces(7) + "PAYMENT" + Spaces(11) + "PAYMENT" +
                   Spaces(9) + "PAYMENT");
  for (const MonthRow& m : kOneYear) {
    // The number carries a blank on both sides, and the filler shrinks as it grows: 3 + 6
    // characters for month 1, 4 + 5 for month 10. The amount starts at column 15 either way.
    const std::string number = std::string(" ") + m.month + " ";
    r += PrinterLine(Spaces(5) + number + Spaces(9 - static_cast<int>(number.size())) + Money(m.remaining) + " " +
                     Money("888.49") + Spaces(5) + Money(m.principalPart) + Spaces(3) + Money(m.interestPart));
  }
  // The year's two sums add up to the total of all payments: 10,000.02 + 661.86 = 10,661.88. The
  // 0.02 too much is the -0.02 that remains after month 12.
  r += PrinterLine(Spaces(5) + "YEAR 1 " + Spaces(34) + Money("10,000.02") + Spaces(3) + Money("661.86"));
  // A form feed closes the report, with no line end after it.
  r += "\x0c";
  return r;
}

// The escape and the E are separate literals because E is a hexadecimal digit and would otherwise
// be read as part of the escape code.
const std::string kPclSetUp = PrinterLine(
                                  "\x1b"
                                  "E") +
                              PrinterLine("\x1b&l4E") + PrinterLine("\x1b&k4S") + PrinterLine("\x1b&a9L") +
                              PrinterLine("\x1b&a-4R");

class LoanTest : public InterestFixture {};

TEST_F(LoanTest, WorkedExampleOnTheScreen) {
  startLoanOnScreen();
  loanTerms("10000", "12", "1");
  run();
  EXPECT_EQ(row(1), Spaces(27) + "LOAN AMORTIZATION PROGRAM");
  EXPECT_EQ(row(2), Spaces(19) + std::string("────────────────────────────────────────"));
  EXPECT_EQ(row(3), Spaces(19) + "TOTAL OF ALL PAYMENTS  --- " + Money("10,661.88"));
  EXPECT_EQ(row(4), " PRINCIPAL " + Money("10,000.00") + Spaces(8) + "TERM -  1 YEARS" + Spaces(6) +
                        "INTEREST RATE -   12.00%");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), " PAYMENT" + Spaces(7) + "REMAINING" + Spaces(10) + "MONTHLY" + Spaces(10) + "PRINCIPAL" +
                        Spaces(9) + "INTEREST");
  EXPECT_EQ(row(7), " NUMBER" + Spaces(8) + "PRINCIPAL" + Spaces(10) + "PAYMENT" + Spaces(12) + "PAYMENT" + Spaces(10) +
                        "PAYMENT");
  // The twelve months fill rows 8 to 19, directly below the headings, which leaves row 20 for the
  // year's sums.
  for (int i = 0; i < 12; ++i) {
    const MonthRow& m = kOneYear[i];
    const std::string number = std::string("  ") + m.month;
    EXPECT_EQ(row(8 + i), number + Spaces(11 - static_cast<int>(number.size())) + Money(m.remaining) + Spaces(4) +
                              Money("888.49") + Spaces(6) + Money(m.principalPart) + Spaces(4) + Money(m.interestPart))
        << "month " << m.month;
  }
  EXPECT_EQ(row(20), " YEAR 1" + Spaces(40) + Money("10,000.02") + Spaces(4) + Money("661.86"));
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), kAnotherRun);
  EXPECT_EQ(row(23), kToTheMenu);
  // An exact comparison is right here: the payment is rounded to the cent and held in a single
  // before the schedule uses it.
  EXPECT_EQ(session.mem().interest.loan.payment, 888.49f);
}

TEST_F(LoanTest, ScreenScheduleShowsAYearPerPageBelowTheFixedRows) {
  startLoanOnScreen();
  loanTerms("10000", "12", "2.5");
  run();  // waits at the end of the first year
  EXPECT_EQ(text(4, 33, 17), "TERM -  2.5 YEARS");
  EXPECT_EQ(text(8, 1, 4), "  1 ");
  EXPECT_EQ(text(19, 1, 4), "  12");
  EXPECT_EQ(text(20, 1, 8), " YEAR 1 ");
  EXPECT_EQ(row(21), "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(row(22), "");
}

TEST_F(LoanTest, ScreenScheduleOfAFractionalTermEndsWithAFractionalYear) {
  startLoanOnScreen();
  loanTerms("10000", "12", "2.5");
  // One key for each full year. The half year that follows ends in the closing question, so it
  // needs no third key.
  type("  ");  // through both year pages
  run();
  EXPECT_EQ(row(1), Spaces(27) + "LOAN AMORTIZATION PROGRAM");
  EXPECT_EQ(text(6, 1, 8), " PAYMENT");
  // 2.5 years are 30 months, so the last page holds months 25 to 30 on rows 8 to 13, under
  // headings that stay in place.
  EXPECT_EQ(text(8, 1, 5), "  25 ");
  EXPECT_EQ(text(13, 1, 5), "  30 ");
  EXPECT_EQ(text(14, 1, 10), " YEAR 2.5 ");
  // The previous page reached row 21, so the empty row shows that its remains were cleared.
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(row(16), kAnotherRun);
  EXPECT_EQ(row(17), kToTheMenu);
}

TEST_F(LoanTest, HardPrintForThePclPrinterIsByteForByte) {
  writeSettings(300);
  startLoanOnPaper();
  loanTerms("10000", "12", "1");
  run();
  EXPECT_EQ(printer.bytes, kPclSetUp + OneYearReport());
  EXPECT_EQ(printer.reportsFinished, 1);
  // The screen stays blank during the print; three empty lines stand above the question.
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), kAnotherRun);
  EXPECT_EQ(row(5), kToTheMenu);
}

TEST_F(LoanTest, HardPrintForAnotherPrinterSendsTheShortSetUp) {
  startLoanOnPaper();
  loanTerms("10000", "12", "1");
  run();
  // The length of 7 is given because the set-up holds two NUL bytes, and the first would end the
  // string.
  EXPECT_EQ(printer.bytes, std::string("\x1b\x00\x00\x1b\x0a\r\n", 7) + OneYearReport());
}

TEST_F(LoanTest, PreparePrinterAsksForThePrinterBeforeTheTitle) {
  enterInterestPrograms();
  // 1 chooses the loan program and 2 the printed form. No key follows, so the run stops at the
  // printer prompt, before anything is sent.
  type("12");
  run();
  EXPECT_EQ(text(8, 28, 19), "PUT PRINTER ON LINE");
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10), Spaces(24) + "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(printer.bytes, "");
}

TEST_F(LoanTest, PaperPagesOfThreeYearsAreFollowedByEmptyLines) {
  struct Case {
    std::int16_t selection;
    int emptyLines;
  };
  for (const Case& c : {Case{300, 11}, Case{0, 18}, Case{27, 18}}) {
    printer.bytes.clear();
    writeSettings(c.selection);
    startLoanOnPaper();
    loanTerms("10000", "12", "4");
    run();
    const std::string& out = printer.bytes;
    // The line ends that follow a year line up to the next text.
    const auto lineEndsAfter = [&out](const std::string& yearLine) {
      // Returns -1 when the year is missing, which fails the comparison. Otherwise the count
      // starts with the line end of the year line itself, so 2 means one empty line below it.
      std::size_t at = out.find(yearLine);
      if (at == std::string::npos) return -1;
      at = out.find("\r\n", at);
      int count = 0;
      while (out.compare(at, 2, "\r\n") == 0) {
        ++count;
        at += 2;
      }
      return count;
    };
    EXPECT_EQ(lineEndsAfter("YEAR 1 "), 2) << c.selection;
    EXPECT_EQ(lineEndsAfter("YEAR 2 "), 2) << c.selection;
    // The third year fills the page, so the empty lines that lead to the next one come on top of
    // the usual two line ends.
    EXPECT_EQ(lineEndsAfter("YEAR 3 "), 2 + c.emptyLines) << c.selection;
    // The position is used on the next line, where a missing year would make substr throw, so the
    // test stops here instead.
    ASSERT_NE(out.find("YEAR 4 "), std::string::npos);
    // Year 4 is the last and does not fill its page: the form feed follows at once, without the
    // empty lines.
    EXPECT_EQ(out.substr(out.find("\r\n", out.find("YEAR 4 "))), "\r\n\x0c") << c.selection;
  }
}

TEST_F(LoanTest, TitleOfFiftyCharactersIsTakenAndFiftyOneRefused) {
  enterInterestPrograms();
  // The blank answers the pause at the printer prompt, so the lines that follow go to the title.
  type("12 ");
  line(std::string(51, 'T'));
  idle();
  line(std::string(50, 'T'));
  run();
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000});
  EXPECT_EQ(textDuringWait(0, 1, 1, 15), "LIMIT 50 CHAR. ");
  EXPECT_EQ(session.mem().interest.loan.title, std::string(50, 'T'));
  const std::string hint = " Format may be MO/DAY/YEAR or DAY/MO/YEAR or YEAR/MO/DAY ";
  EXPECT_EQ(text(7, 12, static_cast<int>(hint.size())), hint);
  EXPECT_EQ(cell(7, 12).bg, 3);
  // The prompt for the date shows that the second title was accepted and the program moved on.
  EXPECT_EQ(text(10, 5, 40), "WHAT IS THE EFFECTIVE DATE OF THE LOAN? ");
}

TEST_F(LoanTest, EntriesNotGreaterThanZeroAreRefused) {
  struct Case {
    const char* principal;
    const char* rate;
    const char* years;
  };
  // A rate of zero is refused as well; it is not taken as a loan without interest.
  for (const Case& c : {Case{"0", "12", "1"}, Case{"-5", "12", "1"}, Case{"10000", "-1", "1"}, Case{"10000", "12", "0"},
                        Case{"10000", "0", "1"}}) {
    terminal.beeps = 0;
    startLoanOnScreen();
    loanTerms(c.principal, c.rate, c.years);
    run();
    EXPECT_EQ(terminal.beeps, 1) << c.principal << " " << c.rate << " " << c.years;
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(row(2), "INPUT ERROR - PRESS ENTER TO RETRY?");
  }
}

TEST_F(LoanTest, AfterTheInputErrorThePrincipalFormComesAgainAndTheTitleStays) {
  startLoanOnPaper("HOUSE");
  loanTerms("10000", "12", "0");
  // Enter answers the retry question. The terms follow directly, with no title line between them,
  // because the title is not asked for again.
  enter();
  loanTerms("10000", "12", "1");
  run();
  EXPECT_EQ(printer.bytes.find("LOAN TITLE -- HOUSE\r\n") != std::string::npos, true);
  EXPECT_EQ(printer.bytes.find("YEAR 1 ") != std::string::npos, true);
}

TEST_F(LoanTest, LettersAtANumericPromptAreAnsweredWithRedoFromStart) {
  startLoanOnScreen();
  line("TEN THOUSAND");
  run();
  EXPECT_EQ(row(11), "");
  // The message takes the row below the entry, and the prompt is repeated under it without a bell
  // and without clearing the screen.
  EXPECT_EQ(row(12), "Redo from start");
  EXPECT_EQ(text(13, 1, 42), "WHAT IS THE PRINCIPAL AMOUNT OF THE LOAN? ");
  EXPECT_EQ(terminal.beeps, 0);
}

// A term below one month divides by zero; a factor that overflows, or one that a rate too small
// for single precision never moves from 1 (however many months), ends the same way.
TEST_F(LoanTest, PaymentsThatCannotBeComputedEndInUnknownError) {
  struct Case {
    const char* rate;
    const char* years;
  };
  // 0.05 years are 0.6 of a month, less than one whole payment. At 12 % the factor grows by 1.01 a
  // month until it overflows. At 0.000001 % the monthly rate is about 8E-10, far below the step of
  // a single next to 1 (about 1.2E-7), so adding it changes nothing.
  for (const Case& c : {Case{"12", "0.05"}, Case{"12", "1E30"}, Case{"0.000001", "1E30"}}) {
    terminal.screensAtWaits.clear();
    startLoanOnScreen();
    loanTerms("10000", c.rate, c.years);
    run();
    EXPECT_EQ(textDuringWait(0, 10, 32, 13), "UNKNOWN ERROR") << c.rate << " " << c.years;
    EXPECT_TRUE(interestMenuShown());
  }
}

TEST_F(LoanTest, PrinterFailingAfterTheFirstLinesShowsPrinterNotOnLine) {
  struct Case {
    int code;
    const char* message;
    int column;
  };
  // Running out of paper has no message of its own and is reported like any other error.
  for (const Case& c : {Case{kErrDeviceFault, "PRINTER NOT ON LINE", 29}, Case{kErrOutOfPaper, "UNKNOWN ERROR", 32}}) {
    printer.bytes.clear();
    terminal.screensAtWaits.clear();
    printer.failCode = c.code;
    // 200 bytes are enough for the set-up and the first report lines, so the failure comes in the
    // middle of the print.
    printer.failAfterBytes = 200;
    startLoanOnPaper();
    loanTerms("10000", "12", "1");
    run();
    // The printer holds exactly the bytes accepted before the failure: nothing is sent again and
    // no form feed follows.
    EXPECT_EQ(printer.bytes, (std::string("\x1b\x00\x00\x1b\x0a\r\n", 7) + OneYearReport()).substr(0, 200));
    EXPECT_EQ(textDuringWait(0, 10, c.column, static_cast<int>(std::string(c.message).size())), c.message);
    EXPECT_TRUE(interestMenuShown());
    EXPECT_EQ(session.mem().interest.loan.title, "") << "the programs started afresh";
  }
}

TEST_F(LoanTest, APrinterSelectionThatIsNoByteEndsInUnknownError) {
  writeSettings(256);
  // 256 is the first value above a byte's range of 0 to 255, and the failure comes before a single
  // byte is sent. 300 is no byte either, but it selects the PCL set-up.
  enterInterestPrograms();
  type("12 ");
  run();
  EXPECT_EQ(printer.bytes, "");
  EXPECT_EQ(textDuringWait(0, 10, 32, 13), "UNKNOWN ERROR");
  EXPECT_TRUE(interestMenuShown());
}

// Both presentations ask again after one empty line, the hard print too (three the first time).
TEST_F(LoanTest, ClosingQuestionRefusesWithTryAgain) {
  for (const bool onPaper : {false, true}) {
    terminal.beeps = 0;
    if (onPaper) {
      startLoanOnPaper();
    } else {
      startLoanOnScreen();
    }
    loanTerms("10000", "12", "1");
    type("x");
    run();
    EXPECT_EQ(terminal.beeps, 1) << onPaper;
    EXPECT_EQ(row(1), "TRY AGAIN") << onPaper;
    EXPECT_EQ(row(2), "") << onPaper;
    EXPECT_EQ(row(3), kAnotherRun) << onPaper;
    EXPECT_EQ(row(4), kToTheMenu) << onPaper;
  }
}

TEST_F(LoanTest, ClosingQuestionOneShowsThePresentationMenuAgain) {
  startLoanOnScreen();
  loanTerms("10000", "12", "1");
  // 1 leads back to the choice between screen and paper, not straight to the prompts for the loan.
  type("1");
  run();
  EXPECT_NE(row(8).find("SELECT PRESENTATION"), std::string::npos);
  EXPECT_EQ(text(18, 32, 17), " CALCULATOR - F7 ");
}

TEST_F(LoanTest, PresentationMReturnsToTheInterestMenu) {
  enterInterestPrograms();
  type("1M");
  run();
  EXPECT_TRUE(interestMenuShown());
}

TEST_F(LoanTest, F1DuringTheYearPauseLeavesForTheSupplementalMenu) {
  startLoanOnScreen();
  // Two years are needed here, since a schedule of one year goes to the closing question without a
  // pause.
  loanTerms("10000", "12", "2");
  pressF(1);
  run();
  EXPECT_TRUE(supplementalMenuShown());
}

TEST_F(LoanTest, AmountsBeyondTheMoneyPictureAreMarked) {
  startLoanOnScreen();
  loanTerms("200000000", "6", "1");
  run();
  // The picture has room for eight digits before the point and this amount has nine. A percent
  // sign is put in front and the digits are kept in full, so the field grows to 15 characters.
  EXPECT_EQ(text(4, 2, 25), "PRINCIPAL %200,000,000.00");
}

}  // namespace
TEST(LoanPayment, ALoanOverABillionYearsLetsTheKeysActWhileItIsWorkedOut) {
  // A type of its own, so that no error raised by the calculation can pass for the key.
  struct KeyPressed {};
  LoanValues v;
  v.principal = 1000;
  v.yearlyRate = 0.0001f;
  v.years = 1e9f;
  // The monthly rate has to be worked out first, as ComputePayment takes it from the same values.
  ComputeMonthlyRate(v);
  int boundaries = 0;
  // The pacer calls this function as the work over 1.2E10 months proceeds. Throwing on the second
  // call shows that the work went on after the first, and that the exception leaves ComputePayment
  // without being caught there.
  EXPECT_THROW(ComputePayment(v, WorkPacer([&] {
                                if (++boundaries == 2) throw KeyPressed{};
                              })),
               KeyPressed);
}

}  // namespace supl::testing
