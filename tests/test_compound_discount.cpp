// Compounding a single value, discounting a single value and discounting a series of yields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/base/Errors.h"
#include "console/numbers/Arithmetic.h"
#include "console/numbers/Picture.h"
#include "INTRPROG/CompoundingFormulas.h"
#include "tests/InterestProgramFixture.h"

namespace supl::testing {
namespace {

// The picture is 13 characters wide and amounts are right-justified in it, so 1,104.71 comes out
// behind five blanks. The screen tests below therefore read 13 characters at an amount's column.
const std::string kMoney = "##,###,###.##";

// --- The arithmetic -------------------------------------------------------------------------

struct SingleCompoundingCase {
  // The rate is in percent, as typed at the prompt; RateFraction turns it into a fraction before
  // it reaches CompoundSingle. Years and days add up to one length of time, so either may be zero.
  float principal, nominalRate, compoundingsPerYear, years, days;
  const char* field;  // the compounded value in the money picture
};

// The first case is 1000 x (1 + 0.10 / 12) to the power 12, which is 1104.71. The negative rate
// gives a factor of 0.9 for its one year, hence 900.00.
TEST(CompoundSingle, GivesTheCompoundedValueOfTheStoredSteps) {
  const std::vector<SingleCompoundingCase> cases = {
      {1000, 10, 12, 1, 0, "     1,104.71"},
      {2500, 7, 4, 0, 0, "     2,500.00"},     // no time: the principal back unchanged
      {1000, 10, 1, 0, 365, "     1,100.00"},  // 365 days are a year
      {1000, 0, 12, 5, 0, "     1,000.00"},    // a zero rate is used as typed
      {1000, -10, 1, 1, 0, "       900.00"},   // and so is a negative one
  };
  for (const auto& c : cases) {
    const SingleCompounding r =
        CompoundSingle(c.principal, RateFraction(c.nominalRate), c.compoundingsPerYear, c.years, c.days);
    EXPECT_EQ(FormatPicture(r.compoundedValue, kMoney), c.field) << c.principal << " " << c.nominalRate;
  }
}

// 73 days are a fifth of a year, so the years come to 1.2 and the periods to 14.4. Each expected
// value is worked out in long double from the already stored result before it and narrowed once,
// so computing everything in one unrounded expression could miss these exact comparisons.
TEST(CompoundSingle, KeepsYearsPeriodsAndFactorAsStoredSingles) {
  const SingleCompounding r = CompoundSingle(1000, RateFraction(10), 12, 1, 73);
  EXPECT_EQ(r.years, static_cast<float>(73.0L / 365 + 1));
  EXPECT_EQ(r.periods, static_cast<float>(12.0L * r.years));
  EXPECT_EQ(r.factor, static_cast<float>(std::pow(static_cast<long double>(RateFraction(10)) / 12 + 1,
                                                  static_cast<long double>(r.periods))));
}

// The second argument of PeriodFactor is 100 times the periods in a year: 36500 for daily, 100 for
// annual discounting. The rate can then stay in percent, and 8 % a year gives 1 + 8 / 100 = 1.08.
TEST(PresentValue, DependsOnThePeriodFactorBeingStoredAsASingle) {
  const float daily = PeriodFactor(8, 36500);
  EXPECT_EQ(daily, static_cast<float>(1 + 8 / 36500.0L));
  EXPECT_EQ(FormatPicture(Store(PresentValue(1000, daily, 365)), kMoney), "       923.11");
  // Without the rounding of the factor the last digit would differ.
  EXPECT_EQ(FormatPicture(Store(1000 / std::pow(1 + 8 / 36500.0L, 365.0L)), kMoney), "       923.12");
  EXPECT_EQ(FormatPicture(Store(PresentValue(1000, PeriodFactor(8, 100), 1)), kMoney), "       925.93");
}

TEST(YieldSeries, DiscountsEachYieldByItsOwnPeriodAndThePrincipalByTheLast) {
  YieldSeriesTotals t;
  const float factor = PeriodFactor(10, 100);
  for (int entry = 1; entry <= 3; ++entry) AddYield(t, 100, entry, factor, 1000);
  EXPECT_EQ(FormatPicture(t.totalIncome, kMoney), "       300.00");
  EXPECT_EQ(FormatPicture(t.discountedIncome, kMoney), "       248.69");
  EXPECT_EQ(FormatPicture(t.discountedPrincipal, kMoney), "       751.31");
  EXPECT_EQ(FormatPicture(TotalPresentValue(t), kMoney), "     1,000.00");
}

TEST(DiscountArithmetic, RaisesTheErrorsOfImpossibleTerms) {
  // A rate of -100 % a year makes the factor 0; -200 % makes it negative.
  EXPECT_EQ(PeriodFactor(-100, 100), 0.0f);
  // The three error codes must stay distinct: a zero factor divides by zero, while a negative one
  // fails earlier, when it is raised to a fractional power.
  EXPECT_EQ(ErrorCodeOf([] { PresentValue(1000, 0, 1); }), kErrDivisionByZero);
  EXPECT_EQ(ErrorCodeOf([] { PresentValue(1000, -1, 0.5L); }), kErrIllegalFunctionCall);
  // 1.1 to the power 1e30 is far beyond any floating-point range, so the overflow arises in the
  // factor and not in the product with the principal.
  EXPECT_EQ(ErrorCodeOf([] { CompoundSingle(1000, 0.1f, 1, 1e30f, 0); }), kErrOverflow);
  EXPECT_EQ(ErrorCodeOf([] {
              YieldSeriesTotals t;
              // At -50 % the factor is 0.5, so discounting doubles the yield: 3e38 fits a single,
              // but 6e38 exceeds its limit of about 3.4e38.
              AddYield(t, 3e38f, 1, PeriodFactor(-50, 100), 1000);
            }),
            kErrOverflow);
}

// --- The screens ----------------------------------------------------------------------------

const ProgramRun kCompound{'2', "", {"1000", "10", "12", "1", "0"}};
// The middle member is the key for the frequency menu, here annual. It is empty for the
// compounding program, which asks for the number of compoundings instead of showing that menu.
const ProgramRun kDiscount{'3', "4", {"1000", "8", "1"}};
// The X comes at the first yield prompt, so this script reaches the report and its closing
// question without any income.
const ProgramRun kSeries{'4', "4", {"1000", "10", "X"}};

// Tests here queue the whole script of keys first and then call run(); what they check is the
// screen as it stands when the script is used up and the program waits for more.
class CompoundDiscountScreens : public InterestProgramFixture {};

TEST_F(CompoundDiscountScreens, CompoundShowsTheWholeWorkedExample) {
  runProgram('2', {"1000", "10", "12", "1", "0"});
  // The list starts at screen row 1, so the empty strings hold the rows in place: the amount is
  // the fourteenth entry and stands on row 14, where the test for letters at a prompt looks for it
  // too.
  expectRows({
      "",
      at(19, "COMPOUND A SINGLE VALUE FOR 'N' PERIODS"),
      at(14, doubleRule(49)),
      "",
      at(17, "WHAT IS THE PRINCIPAL AMOUNT -------? 1000"),
      at(17, "WHAT IS THE NOMINAL INTEREST RATE --? 10"),
      at(17, "COMPOUNDED HOW MANY TIMES A YEAR ---? 12"),
      "",
      at(17, "Requests for years, then for additional days"),
      at(17, "COMPOUNDED FOR HOW MANY YEARS ------? 1"),
      at(17, "PLUS HOW MANY DAYS -----------------? 0"),
      "",
      "",
      amountLine(17, "THE COMPOUNDED VALUE IS ----", 48, "     1,104.71"),
      "",
      "",
      at(17, "FOR ANOTHER RUN -------------------- PRESS 1"),
      at(17, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"),
  });
}

TEST_F(CompoundDiscountScreens, CompoundRefusesAPrincipalOrCompoundingsNotAboveZeroAtOnce) {
  // Each script ends with the refused entry: a prompt asked after it would wait instead of the menu.
  const std::vector<std::vector<std::string>> refused = {{"0"}, {"-5"}, {"1000", "10", "0"}, {"1000", "10", "-12"}};
  for (const auto& entries : refused) {
    SCOPED_TRACE(entries.back());
    // The terminal lives on through the loop, so its bell count has to start at zero for each
    // script to expect exactly one beep.
    terminal.beeps = 0;
    chooseProgram('2');
    for (const std::string& e : entries) answer({e});
    run();
    EXPECT_TRUE(showsStartOverMessage());
    EXPECT_EQ(terminal.beeps, 1);
  }
}

TEST_F(CompoundDiscountScreens, LettersAtANumberPromptAreAskedForAgain) {
  runProgram('2', {"abc", "1000", "10", "12", "1", "0"});
  EXPECT_EQ(row(5), at(17, "WHAT IS THE PRINCIPAL AMOUNT -------? abc"));
  EXPECT_EQ(row(7).substr(0, 15), "Redo from start");
  EXPECT_EQ(row(8), "WHAT IS THE PRINCIPAL AMOUNT -------? 1000");  // asked again at column 1
  // The extra lines of the repeated question do not push the result down: it stands on row 14, as
  // in the run without a mistake.
  EXPECT_EQ(text(14, 48, 13), "     1,104.71");
}

TEST_F(CompoundDiscountScreens, ImpossibleTermsEndInTheErrorHandler) {
  const std::vector<ProgramRun> runs = {
      {'2', "", {"1000", "10", "1", "1E30", "0"}},  // the factor overflows
      {'3', "4", {"1000", "-100", "1"}},            // period factor 0: division by zero
      {'3', "4", {"1000", "-200", ".5"}},           // a negative factor to a fractional power
      {'3', "4", {"1000", "100", "1E6"}},           // 2 to the millionth power overflows
      {'4', "4", {"1000", "10", "1E39"}},           // a yield beyond the single range
  };
  for (const ProgramRun& r : runs) {
    // The second entry, the rate, labels a failure, so every run in the table needs at least two
    // entries.
    SCOPED_TRACE(std::string(1, r.menuKey) + " " + r.lines[1]);
    forgetWaits();
    script(r);
    run();
    expectUnknownErrorAndMenu();
  }
}

TEST_F(CompoundDiscountScreens, DiscountShowsTheFrequencyMenuAndRefusesOtherKeys) {
  chooseProgram('3');
  // A digit outside 1 to 4 and an extended key are each refused with one beep, and neither leaves
  // a mark on the menu.
  type("9");
  press(ExtendedKey(scan::kDown));
  run();
  EXPECT_EQ(terminal.beeps, 2);
  expectRows({
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      at(20, "DISCOUNT A SINGLE VALUE FOR 'N' PERIODS"),
      at(20, doubleRule(39)),
      at(20, "IF DISCOUNTING DAILY ---------- PRESS 1"),
      at(20, "IF DISCOUNTING MONTHLY -------- PRESS 2"),
      at(20, "IF DISCOUNTING QUARTERLY ------ PRESS 3"),
      at(20, "IF DISCOUNTING ANNUALLY ------- PRESS 4"),
  });
}

TEST_F(CompoundDiscountScreens, DiscountAsksForThePeriodsInItsOwnWords) {
  chooseProgram('3');
  type("3");
  answer({"1000", "8"});
  run();
  EXPECT_EQ(row(16), at(20, "WHAT IS THE VALUE TO BE DISCOUNTED? 1000"));
  EXPECT_EQ(row(17), at(20, "WHAT IS THE NOMINAL INTEREST RATE? 8"));
  EXPECT_EQ(row(18), at(20, "DISCOUNT FOR HOW MANY QUARTERS"));
  EXPECT_EQ(screen().cursorRow(), 18);
  // The question fills columns 20 to 49 and row() drops trailing blanks, so only the cursor
  // position shows that two blank columns separate the question from the answer.
  EXPECT_EQ(screen().cursorColumn(), 52);
}

TEST_F(CompoundDiscountScreens, DiscountShowsTheWholeWorkedExample) {
  chooseProgram('3');
  type("1");
  answer({"1000", "8", "365"});
  run();
  // The report starts on row 10, and the blank rows above it also show that the frequency menu,
  // whose title stood on row 8, has been cleared away.
  expectRows({
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      at(18, "DISCOUNT OF A SINGLE VALUE FOR 'N' PERIODS"),
      at(16, doubleRule(46)),
      at(17, "THE DISCOUNT PERIOD - 365 DAYS AT 8 %"),
      "",
      amountLine(17, "THE INITIAL VALUE WAS ------", 48, "     1,000.00"),
      amountLine(17, "THE DISCOUNTED VALUE IS ----", 48, "       923.11"),
      "",
      "",
      at(17, "FOR ANOTHER RUN -------------------- PRESS 1"),
      at(17, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"),
  });
}

TEST_F(CompoundDiscountScreens, DiscountByEachFrequency) {
  struct Case {
    std::string key, rate, periods, periodLine, field;
  };
  // The yearly rate is split over the periods: 12 % by months is 1 % a month, so 1000 / 1.01 to
  // the power 12 gives 887.45. Zero periods make the divisor 1 and return the value unchanged, and
  // a fractional count is used as typed. The unit stays plural even for 1.
  const std::vector<Case> cases = {
      {"1", "8", "365", "THE DISCOUNT PERIOD - 365 DAYS AT 8 %", "       923.11"},
      {"2", "12", "12", "THE DISCOUNT PERIOD - 12 MONTHS AT 12 %", "       887.45"},
      {"3", "8", "4", "THE DISCOUNT PERIOD - 4 QUARTERS AT 8 %", "       923.85"},
      {"4", "8", "1", "THE DISCOUNT PERIOD - 1 YEARS AT 8 %", "       925.93"},
      {"4", "8", "0", "THE DISCOUNT PERIOD - 0 YEARS AT 8 %", "     1,000.00"},
      {"4", "8", "1.5", "THE DISCOUNT PERIOD - 1.5 YEARS AT 8 %", "       890.97"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.periodLine);
    chooseProgram('3');
    type(c.key);
    answer({"1000", c.rate, c.periods});
    run();
    EXPECT_EQ(row(12), at(17, c.periodLine));
    EXPECT_EQ(text(15, 48, 13), c.field);
    expectClosingQuestion(18, 17);
  }
}

TEST_F(CompoundDiscountScreens, SeriesShowsTheWholeWorkedExample) {
  chooseProgram('4');
  type("4");
  // Three yields of 10 % discounted at 10 % give back exactly the investment, so the last amount
  // must be 1,000.00, the sum of 248.69 and 751.31.
  answer({"1000", "10", "100", "100", "100", "X"});
  run();
  expectRows({
      "",
      "",
      at(16, "DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE"),
      at(14, doubleRule(56)),
      amountLine(15, "THE INITIAL INVESTMENT WAS", 56, "     1,000.00"),
      amountLine(15, "THE TOTAL INCOME WAS", 56, "       300.00"),
      "",
      amountLine(15, "THE DISCOUNTED VALUE OF THE INCOME IS", 56, "       248.69"),
      amountLine(15, "THE DISCOUNTED VALUE OF THE PRINCIPAL IS ", 56, "       751.31"),
      amountLine(15, "THE TOTAL PRESENT VALUE IS ", 56, "     1,000.00"),
      "",
      "",
      "",
      at(15, "FOR ANOTHER RUN -------------------- PRESS 1"),
      at(15, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"),
  });
}

TEST_F(CompoundDiscountScreens, SeriesAsksEachPeriodOnAClearedLine) {
  chooseProgram('4');
  // Key 2 selects months, which also puts the word MONTH into the question for each yield. The
  // double blank in that question is part of the expected screen text.
  type("2");
  answer({"5000", "6", "123.45"});
  run();
  EXPECT_EQ(row(3), at(9, "DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE"));
  EXPECT_EQ(row(4), at(9, doubleRule(52)));
  EXPECT_EQ(row(6), at(14, "IF DISCOUNTING DAILY ------------ PRESS 1"));
  EXPECT_EQ(row(9), at(14, "IF DISCOUNTING ANNUALLY --------- PRESS 4"));
  EXPECT_EQ(row(13), at(14, "WHAT IS THE INITIAL INVESTMENT? 5000"));
  EXPECT_EQ(row(14), at(14, "DISCOUNT INCOME AT WHAT INTEREST RATE? 6"));
  // The first answer is gone; the second period is asked in its place.
  EXPECT_EQ(row(17), at(14, "WHAT IS THE  RETURN FOR THE MONTH NUMBER 2 ?"));
  EXPECT_EQ(row(19), at(14, "IF NO MORE ENTRIES, ENTER 'X' FOR REPORT"));
}

TEST_F(CompoundDiscountScreens, SeriesEndedAtOnceReportsTheInvestmentItself) {
  // A first run leaves its discounted principal behind; the next run's "X" must not show it.
  chooseProgram('4');
  type("4");
  answer({"1000", "10", "100", "100", "100", "X"});
  // The two keys go to different prompts: 1 asks for another run at the closing question, and 4
  // picks annual discounting in the new run's menu.
  type("14");
  // A lower-case x ends the entries just as the capital does.
  answer({"2000", "10", "x"});
  run();
  EXPECT_EQ(text(5, 56, 13), "     2,000.00");
  EXPECT_EQ(text(6, 56, 13), "         0.00");
  EXPECT_EQ(text(8, 56, 13), "         0.00");
  EXPECT_EQ(text(9, 56, 13), "     2,000.00");
  EXPECT_EQ(text(10, 56, 13), "     2,000.00");
}

TEST_F(CompoundDiscountScreens, SeriesCountsWhatIsNotANumberAsNoYield) {
  // At 0 % nothing is discounted: the income is the plain sum of the numbers typed.
  chooseProgram('4');
  type("4");
  // Leading digits count, so 50abc adds 50, while abc and the empty answer add nothing; with 25
  // the income is 75.00. None of them is asked for again or ends the series.
  answer({"1000", "0", "50abc", "abc", "", "25", "X"});
  run();
  EXPECT_EQ(text(6, 56, 13), "        75.00");
  EXPECT_EQ(text(8, 56, 13), "        75.00");
  EXPECT_EQ(text(10, 56, 13), "     1,075.00");
}

TEST_F(CompoundDiscountScreens, SeriesReportsAfterTheThousandthYieldWithoutAnX) {
  chooseProgram('4');
  type("4");
  answer({"1000", "0"});
  // With a rate of 0 % each yield of 1 keeps its full value, so an income of exactly 1,000.00
  // shows that the thousandth entry was still counted before the report appeared.
  for (int i = 0; i < 1000; ++i) answer({"1"});
  run();
  EXPECT_EQ(row(3), at(16, "DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE"));
  EXPECT_EQ(text(6, 56, 13), "     1,000.00");
  expectClosingQuestion(14, 15);
}

TEST_F(CompoundDiscountScreens, ARefusedClosingKeyAsksAgainAfterTheProgramsBlankLines) {
  struct Case {
    ProgramRun run;
    // The row is where the question reappears after the refused key, not where the report first
    // showed it, which was row 14 for the series and row 18 for the single discount.
    int questionRow, column;
  };
  for (const Case& c : {Case{kCompound, 3, 17}, Case{kDiscount, 3, 17}, Case{kSeries, 4, 15}}) {
    SCOPED_TRACE(c.run.menuKey);
    terminal.beeps = 0;
    script(c.run);
    press(ExtendedKey(scan::kUp));  // an extended key is refused like any other
    run();
    EXPECT_EQ(terminal.beeps, 1);
    // Everything above the repeated question must be blank, so the report may not remain on the
    // screen.
    for (int r = 1; r < c.questionRow; ++r) EXPECT_EQ(row(r), "");
    expectClosingQuestion(c.questionRow, c.column);
  }
}

TEST_F(CompoundDiscountScreens, AnotherRunStartsTheSameProgramAgain) {
  struct Case {
    ProgramRun run;
    int titleRow;
    std::string title;
  };
  // For the two discounting programs these titles belong to the entry screens: their reports place
  // the title at another row or column, so a report left standing would not match.
  const std::vector<Case> cases = {
      {kCompound, 2, at(19, "COMPOUND A SINGLE VALUE FOR 'N' PERIODS")},
      {kDiscount, 8, at(20, "DISCOUNT A SINGLE VALUE FOR 'N' PERIODS")},
      {kSeries, 3, at(9, "DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.menuKey);
    script(c.run);
    type("1");
    run();
    EXPECT_EQ(row(c.titleRow), c.title);
    // Key 1 must lead straight back into the program; passing through the interest menu would
    // leave the run waiting there, as the script holds no further key.
    EXPECT_FALSE(showsInterestMenu());
  }
}

}  // namespace
}  // namespace supl::testing
