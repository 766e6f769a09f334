// Uniform withdrawals, the implied interest rate and compounding with annual adders.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "console/base/Errors.h"
#include "console/numbers/Arithmetic.h"
#include "console/numbers/Picture.h"
#include "INTRPROG/CompoundingFormulas.h"
#include "INTRPROG/ImpliedRateSearch.h"
#include "tests/InterestProgramFixture.h"

namespace supl::testing {
namespace {

// The three masks fix the printed width, and the screen tests read back the same widths: 13
// characters for money, 10 for a withdrawal, 6 for a rate (7 with the percent sign). Shorter
// numbers are padded with blanks on the left, so expected strings must keep their leading spaces.
const std::string kMoney = "##,###,###.##";
const std::string kWithdrawal = "###,###.##";
const std::string kRate = "###.##";

// --- The arithmetic -------------------------------------------------------------------------

TEST(UniformWithdrawal, UsesUpTheAccountOverTheSchedule) {
  // The third case has a rate so small that interest hardly counts: 1200 over 12 withdrawals must
  // come out as 100.00. It guards the precision of the formula, since growth minus 1 is then a
  // tiny difference between two nearly equal numbers.
  struct Case {
    float investment, rate, perYear, years;
    const char* field;
  };
  for (const Case& c : {Case{100000, 6, 12, 20, "    716.43"}, Case{10000, 5, 1, 10, "  1,295.05"},
                        Case{1200, 1E-3f, 12, 1, "    100.00"}}) {
    const float w = UniformWithdrawal(c.investment, WithdrawalPeriodRate(c.rate, c.perYear), c.perYear, c.years);
    EXPECT_EQ(FormatPicture(RoundedToCents(w), kWithdrawal), c.field) << c.investment;
  }
  // A period rate that leaves 1 + rate equal to 1 cannot be divided by.
  EXPECT_EQ(ErrorCodeOf([] { UniformWithdrawal(1000, 1E-30f, 12, 1); }), kErrDivisionByZero);
  // A yearly rate of 100 percent with one withdrawal a year is a period rate of 1. Using up 3E38
  // after one period then takes 6E38, which is above the largest single, about 3.4E38.
  EXPECT_EQ(ErrorCodeOf([] { UniformWithdrawal(3E38f, WithdrawalPeriodRate(100, 1), 1, 1); }), kErrOverflow);
}

// The grown value as the search compares it: a stored single.
float Grown(float principal, float rate, float periods) {
  // The power and the product are worked out in long double and rounded to a single once, at the
  // end. Rounding earlier could move the value across the amount and make the two comparisons in
  // the next test disagree with the search.
  return Store(principal * std::pow(static_cast<long double>(rate) + 1, static_cast<long double>(periods)));
}

// The result is a rate on a grid of 0.00001, not the exact root. Doubling in 10 periods needs
// about 0.0717735, so 0.07177 is expected: it still falls short of 2000, while one step more
// reaches it. When the amount equals the principal, a rate of 0 already reaches it, so the answer
// is one step below zero and prints as -0.00.
TEST(FindPeriodRate, StopsAtTheFirstStepBelowTheAmount) {
  struct Case {
    float principal, amount, periods, compoundingsPerYear;
    float rate;  // the rate per period found, to the step
    const char* yearly;
  };
  // The yearly figure compounds the period rate instead of multiplying it: 0.00579 twelve times a
  // year gives 1.00579^12 - 1, or 7.17 percent, where 12 times 0.00579 would give 6.95. In the
  // last case the yearly rate rounds to 10000.00, which is too wide for the mask, so the field is
  // printed in full behind a percent sign.
  const std::vector<Case> cases = {
      {1000, 2000, 10, 1, 0.07177f, "  7.18"},  {1000, 2000, 120, 12, 0.00579f, "  7.17"},
      {1000, 1000, 10, 1, -0.00001f, " -0.00"},  // an amount equal to the principal
      {1000, 1100, 0.2f, 1, 0.6105f, " 61.05"},  // a term of 73 days
      {1, 101, 1, 1, 99.99998f, "%10000.00"},    // 100,000 steps upward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const std::optional<float> x = FindPeriodRate(c.principal, c.amount, c.periods);
    ASSERT_TRUE(x.has_value());
    // The tolerance is two steps, because repeated adding in singles drifts a little. The two
    // comparisons below are the strict test: they pin the rate to the last step under the amount.
    EXPECT_NEAR(*x, c.rate, 2E-5f);
    EXPECT_LT(Grown(c.principal, *x, c.periods), c.amount);
    EXPECT_GE(Grown(c.principal, Store(static_cast<long double>(*x) + 0.00001f), c.periods), c.amount);
    EXPECT_EQ(FormatPicture(YearlyRate(*x, c.compoundingsPerYear), kRate), c.yearly);
  }
}

// The bound follows from the spacing of singles. From 128 to 256 they lie about 0.000015 apart, so
// adding 0.00001 still moves to the next one; above 256 they lie about 0.00003 apart and the sum
// rounds back to the old value. A rate of 299 is therefore out of reach, while 249 can be found.
TEST(FindPeriodRate, GivesUpWhereTheStepsCanNoLongerResolveTheRate) {
  EXPECT_EQ(FindPeriodRate(1, 1E30f, 1), std::nullopt);    // a rate of 10^30 per period
  EXPECT_EQ(FindPeriodRate(1, 300, 1), std::nullopt);      // just beyond the bound
  EXPECT_EQ(FindPeriodRate(1000, 2000, 0), std::nullopt);  // no time: nothing grows
  // With so short a term the growth factor rounds to 1, so stepping the rate down does not bring
  // the value below the principal.
  EXPECT_EQ(FindPeriodRate(1000, 1000, 1E-30f), std::nullopt);
  EXPECT_TRUE(FindPeriodRate(1, 250, 1).has_value());  // still within it
  // A value beyond the single range is an overflow, not a rate.
  EXPECT_EQ(ErrorCodeOf([] { FindPeriodRate(1000, 2000, 1E9f); }), kErrOverflow);
}

// The years are a float because part years are legal input. The total and the value are kept as
// printed text, so the cases also check how the stored singles round.
struct AdderCase {
  float principal, adder, rate, compoundingsPerYear, years;
  const char* total;
  const char* value;
};

// Each year multiplies the balance first and adds the adder afterwards, and the value is taken
// before the final adder. For 1000 at 5 percent with 100 a year: 1050, 1150, 1207.50, 1307.50,
// then about 1372.875 after the third year. Only two adders count towards the total, hence 1200. A
// term of 2.5 years stops at 1207.50 with one adder.
TEST(CompoundWithAnnualAdders, CompoundsWholeYearsAndLeavesOutTheLastAdder) {
  const std::vector<AdderCase> cases = {
      {1000, 100, 5, 1, 3, "     1,200.00", "     1,372.87"},  // the stored 1372.8749 rounds down
      {1000, 100, 5, 1, 2.5f, "     1,100.00", "     1,207.50"}, {1000, 100, 5, 1, 1, "     1,000.00", "     1,050.00"},
      {1000, 100, 12, 12, 1, "     1,000.00", "     1,126.82"},   // the stored growth is below 1.126825
      {1000, 100, 5, 1, 0.5f, "     1,000.00", "     1,000.00"},  // no whole year: nothing compounded
      {1000, 100, 5, 1, -3, "     1,000.00", "     1,000.00"},
  };
  for (const AdderCase& c : cases) {
    SCOPED_TRACE(c.years);
    const AdderCompounding a =
        CompoundWithAnnualAdders(c.principal, c.adder, RateFraction(c.rate), c.compoundingsPerYear, c.years);
    EXPECT_EQ(FormatPicture(a.totalInvestment, kMoney), c.total);
    EXPECT_EQ(FormatPicture(a.compoundedValue, kMoney), c.value);
  }
}

TEST(CompoundWithAnnualAdders, SkipsOnlyYearsThatChangeNothing) {
  // A shrinking balance settles where the adder makes up for the loss; every year counted one by
  // one must give the same values.
  const float growth = Store(std::pow(static_cast<long double>(RateFraction(-50)) + 1, 1.0L));
  // This loop is the plain reference calculation. The growth factor is 0.5, so the balance settles
  // at 20 and the value at 10, because 20 halved plus 10 is 20 again. From then on further years
  // change nothing and may be skipped.
  float balance = 1000;
  float value = 0;
  for (int year = 1; year <= 200; ++year) {
    // Both results are rounded to a single every year, in this order. The checks below compare for
    // exact equality, so rounding at another point here or in the tested function could break
    // them.
    value = Store(static_cast<long double>(balance) * growth);
    balance = Store(static_cast<long double>(value) + 10);
  }
  const AdderCompounding a = CompoundWithAnnualAdders(1000, 10, RateFraction(-50), 1, 200);
  // The value excludes the adder of the last year, while the balance includes it, so the two
  // differ by about one adder of 10.
  EXPECT_EQ(a.compoundedValue, value);
  EXPECT_EQ(a.balance, balance);
  // Sixteen million years without growth and without adders end at once with the principal.
  EXPECT_EQ(CompoundWithAnnualAdders(1000, 0, 0, 1, 16E6f).compoundedValue, 1000.0f);
}

TEST(CompoundWithAnnualAdders, RaisesTheErrorsOfImpossibleTerms) {
  // The rate is divided by the number of compoundings a year, so zero compoundings cannot be
  // worked out.
  EXPECT_EQ(ErrorCodeOf([] { CompoundWithAnnualAdders(1000, 100, 0.05f, 0, 3); }), kErrDivisionByZero);
  // A fraction of -3 spread over 0.5 compoundings is -6 per period. The base becomes -5, and
  // raising it to the power 0.5 has no real result.
  EXPECT_EQ(ErrorCodeOf([] { CompoundWithAnnualAdders(1000, 100, -3, 0.5f, 3); }), kErrIllegalFunctionCall);
  // A factor of 1.05 applied 100,000 times leaves the single range long before the last year.
  EXPECT_EQ(ErrorCodeOf([] { CompoundWithAnnualAdders(1000, 100, 0.05f, 1, 1E5f); }), kErrOverflow);
  // Beyond the years a single can count one by one.
  EXPECT_EQ(ErrorCodeOf([] { CompoundWithAnnualAdders(1000, 0, 0, 1, 2E7f); }), kErrOverflow);
}

// --- The screens ----------------------------------------------------------------------------

class WithdrawalRateAddersScreens : public InterestProgramFixture {
 protected:
  // After a refusal the form starts over below the message. The first question stands without an
  // answer and row 8 is empty, which shows that the program is waiting for a new principal and has
  // not gone on with old input.
  void expectImpliedRateFormAgain(const std::string& message) const {
    EXPECT_EQ(row(2), message);
    EXPECT_EQ(row(4), at(10, "INTEREST RATE TO COMPOUND A PRINCIPAL AMOUNT TO A GIVEN VALUE"));
    EXPECT_EQ(row(7), at(20, "WHAT IS THE PRINCIPAL AMOUNT ---- ?"));
    EXPECT_EQ(row(8), "");
  }
};

TEST_F(WithdrawalRateAddersScreens, WithdrawalsShowTheWholeWorkedExample) {
  runProgram('5', {"100000", "6", "12", "20"});
  expectRows({
      "",
      "",
      at(23, "UNIFORM WITHDRAWALS TO DEPLETE AN"),
      at(27, "INTEREST BEARING ACCOUNT"),
      at(15, doubleRule(49)),
      at(19, "WHAT IS THE INITIAL INVESTMENT ----? 100000"),
      at(19, "WHAT IS THE NOMINAL INTEREST RATE -? 6"),
      at(19, "HOW MANY WITHDRAWALS PER YEAR -----? 12"),
      at(19, "PAYMENTS OVER HOW MANY YEARS ------? 20"),
      "",
      amountLine(19, "AMOUNT OF EACH WITHDRAWAL = ", 47, "    716.43"),
      "",
      at(19, "FOR ANOTHER RUN -------------------- PRESS 1"),
      at(19, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"),
  });
}

// The result sits at row 11, column 47, as in the full screen above, so reading the ten characters
// of the field is enough.
TEST_F(WithdrawalRateAddersScreens, WithdrawalsOfTheSecondExample) {
  runProgram('5', {"10000", "5", "1", "10"});
  EXPECT_EQ(text(11, 47, 10), "  1,295.05");
}

TEST_F(WithdrawalRateAddersScreens, WithdrawalsRefuseAnyEntryNotAboveZeroAfterAllFour) {
  // An early refusal would hand the remaining answers to the menu, and "6" would start program 6.
  const std::vector<std::vector<std::string>> refused = {
      {"0", "6", "12", "20"}, {"100000", "-6", "12", "20"}, {"100000", "6", "0", "20"}, {"100000", "6", "12", "-1"}};
  for (const auto& entries : refused) {
    SCOPED_TRACE(entries[0] + " " + entries[1] + " " + entries[2] + " " + entries[3]);
    // The terminal lives through all rounds of the loop, so the count is reset to check for
    // exactly one beep per refusal.
    terminal.beeps = 0;
    script({'5', "", entries});
    run();
    EXPECT_TRUE(showsStartOverMessage());
    EXPECT_EQ(terminal.beeps, 1);
  }
}

TEST_F(WithdrawalRateAddersScreens, WithdrawalsAskAgainForANumberFollowedByLetters) {
  runProgram('5', {"100000", "6", "12x", "12", "20"});
  EXPECT_EQ(row(8), at(19, "HOW MANY WITHDRAWALS PER YEAR -----? 12x"));
  EXPECT_EQ(row(10), "Redo from start");
  // The prompt asked again on row 11 stands where the result is written at its fixed place.
  EXPECT_EQ(row(11).substr(0, 18), "HOW MANY WITHDRAWA");
  EXPECT_EQ(text(11, 47, 10), "    716.43");
}

TEST_F(WithdrawalRateAddersScreens, ImpliedRateShowsTheWholeWorkedExample) {
  runProgram('6', {"1000", "2000", "1", "10", "0"});
  expectRows({
      "",
      "",
      "",
      at(10, "INTEREST RATE TO COMPOUND A PRINCIPAL AMOUNT TO A GIVEN VALUE"),
      at(10, doubleRule(61)),
      "",
      at(20, "WHAT IS THE PRINCIPAL AMOUNT ---- ? 1000"),
      at(20, "WHAT IS THE COMPOUNDED AMOUNT --- ? 2000"),
      at(20, "COMPOUND HOW MANY TIMES A YEAR -- ? 1"),
      "",
      at(17, "Requests for years, then for additional days"),
      at(20, "COMPOUND FOR HOW MANY YEARS -- ? 10"),
      at(20, "PLUS HOW MANY DAYS ----------- ? 0"),
      amountLine(17, "THE SIMPLE ANNUAL INTEREST RATE IS ", 54, "  7.18%"),
      "",
      "",
      at(17, "FOR ANOTHER RUN -------------------- PRESS 1"),
      at(17, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"),
  });
}

TEST_F(WithdrawalRateAddersScreens, ImpliedRateOfTheOtherExamples) {
  struct Case {
    std::vector<std::string> entries;
    std::string rate;
  };
  // The entries are principal, amount, compoundings a year, years and days. In the last case 73
  // days are 73/365, or 0.2 years, and growth by 1.1 in that time is 1.1^5 = 1.6105 over a year.
  const std::vector<Case> cases = {
      {{"1000", "2000", "12", "10", "0"}, "  7.17%"},
      {{"1000", "1000", "1", "10", "0"}, " -0.00%"},  // an equal amount is accepted
      {{"1000", "1100", "1", "0", "73"}, " 61.05%"},  // days alone make a term
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    script({'6', "", c.entries});
    run();
    EXPECT_EQ(text(14, 54, 7), c.rate);
    expectClosingQuestion(17, 17);
  }
}

// Zero years or zero days alone are fine, as the examples with 73 days and with 10 years show.
// What is refused is a term that is not above zero in total: 0 and 0, or -1 year plus 100 days,
// which is about -0.73 years.
TEST_F(WithdrawalRateAddersScreens, ImpliedRateRefusesEntriesNotAboveZeroAndAsksTheFormAgain) {
  const std::vector<std::vector<std::string>> refused = {{"0", "2000", "1", "10", "0"},
                                                         {"1000", "0", "1", "10", "0"},
                                                         {"1000", "2000", "-1", "10", "0"},
                                                         {"1000", "2000", "1", "0", "0"},
                                                         {"1000", "2000", "1", "-1", "100"}};
  for (const auto& entries : refused) {
    SCOPED_TRACE(entries[0] + " " + entries[1] + " " + entries[2] + " " + entries[3] + " " + entries[4]);
    terminal.beeps = 0;
    script({'6', "", entries});
    run();
    expectImpliedRateFormAgain("ALL ENTRIES MUST BE GREATER THAN ZERO");
    EXPECT_EQ(terminal.beeps, 1);
  }
}

TEST_F(WithdrawalRateAddersScreens, ImpliedRateRefusesAnAmountBelowThePrincipalThenTakesTheNewForm) {
  script({'6', "", {"2000", "1000", "1", "10", "0"}});
  run();
  expectImpliedRateFormAgain("COMPOUNDED AMOUNT MUST BE GREATER THAN PRINCIPAL");

  // The refused form uses up the first five answers and the repeated form takes the next five, so
  // one script covers both passes.
  script({'6', "", {"2000", "1000", "1", "10", "0", "1000", "2000", "1", "10", "0"}});
  run();
  EXPECT_EQ(row(2), "COMPOUNDED AMOUNT MUST BE GREATER THAN PRINCIPAL");  // still above the form
  EXPECT_EQ(row(7), at(20, "WHAT IS THE PRINCIPAL AMOUNT ---- ? 1000"));
  EXPECT_EQ(text(14, 54, 7), "  7.18%");
}

TEST_F(WithdrawalRateAddersScreens, ImpliedRateBeyondTheSearchShowsAMessageAndTheFormAgain) {
  // Growing 1 to 1E30 in one period needs a rate far above 256, the point where the search gives
  // up; as a percentage that is the 25,600 in the message.
  script({'6', "", {"1", "1E30", "1", "1", "0"}});
  run();
  expectImpliedRateFormAgain("RATE TOO HIGH TO FIND - OVER 25,600 % PER PERIOD");
  EXPECT_EQ(terminal.beeps, 1);
}

TEST_F(WithdrawalRateAddersScreens, AddersShowTheWholeWorkedExample) {
  runProgram('7', {"1000", "100", "5", "1", "3"});
  expectRows({
      "",
      "",
      "",
      at(10, "COMPOUNDED VALUE WITH UNIFORM ANNUAL ADDERS TO PRINCIPAL"),
      at(10, doubleRule(56)),
      at(17, "WHAT IS THE PRINCIPAL AMOUNT ----- ? 1000"),
      at(17, "ADD HOW MUCH PRINCIPAL EACH YEAR - ? 100"),
      at(17, "WHAT IS THE INTEREST RATE -------- ? 5"),
      at(17, "COMPOUNDED HOW MANY TIMES A YEAR - ? 1"),
      at(17, "COMPOUNDED OVER HOW MANY YEARS --- ? 3"),
      "",
      amountLine(17, "THE TOTAL INVESTMENT WAS", 43, "     1,200.00"),
      amountLine(17, "THE COMPOUNDED VALUE IS", 43, "     1,372.87"),
      "",
      "",
      at(17, "FOR ANOTHER RUN -------------------- PRESS 1"),
      at(17, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"),
  });
}

TEST_F(WithdrawalRateAddersScreens, AddersForPartYearsCountWholeYearsOnly) {
  struct Case {
    std::string years, total, value;
  };
  // Half a year contains no whole year, so neither interest nor an adder is applied and both
  // amounts stay at the principal.
  for (const Case& c : {Case{"2.5", "     1,100.00", "     1,207.50"}, Case{".5", "     1,000.00", "     1,000.00"}}) {
    SCOPED_TRACE(c.years);
    script({'7', "", {"1000", "100", "5", "1", c.years}});
    run();
    EXPECT_EQ(text(12, 43, 13), c.total);
    EXPECT_EQ(text(13, 43, 13), c.value);
  }
}

TEST_F(WithdrawalRateAddersScreens, ImpossibleTermsEndInTheErrorHandler) {
  // The reasons differ, but each must end in the same message and the menu. For program 6, 1E6
  // compoundings over 1000 years make 1E9 periods, whose growth overflows, while 1E30 times 1E30
  // is already too large as a number of periods.
  const std::vector<ProgramRun> runs = {
      {'5', "", {"3E38", "100", "1", "1"}},              // the withdrawal overflows
      {'5', "", {"1000", "100", "1", "20000"}},          // so does the growth over the years
      {'6', "", {"1000", "2000", "1E6", "1000", "0"}},   // the grown value overflows
      {'6', "", {"1000", "2000", "1E30", "1E30", "0"}},  // so do the periods
      {'7', "", {"1000", "100", "5", "0", "3"}},         // no compoundings: division by zero
      {'7', "", {"1000", "100", "5", "1", "1E8"}},       // more years than can be counted
  };
  for (const ProgramRun& r : runs) {
    SCOPED_TRACE(std::string(1, r.menuKey) + " " + r.lines[2] + " " + r.lines[3]);
    forgetWaits();
    script(r);
    run();
    expectUnknownErrorAndMenu();
  }
}

TEST_F(WithdrawalRateAddersScreens, AnotherRunStartsTheSameProgramAgain) {
  struct Case {
    ProgramRun run;
    int titleRow;
    std::string title;
  };
  const std::vector<Case> cases = {
      {{'5', "", {"100000", "6", "12", "20"}}, 3, at(23, "UNIFORM WITHDRAWALS TO DEPLETE AN")},
      {{'6', "", {"1000", "2000", "1", "10", "0"}},
       4,
       at(10, "INTEREST RATE TO COMPOUND A PRINCIPAL AMOUNT TO A GIVEN VALUE")},
      {{'7', "", {"1000", "100", "5", "1", "3"}},
       4,
       at(10, "COMPOUNDED VALUE WITH UNIFORM ANNUAL ADDERS TO PRINCIPAL")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.menuKey);
    script(c.run);
    // The key answers the closing question and has to follow the form entries. No entries are
    // supplied for the second run, so it stops at its first question with its title on the screen.
    type("1");
    run();
    EXPECT_EQ(row(c.titleRow), c.title);
    EXPECT_FALSE(showsInterestMenu());
  }
}

TEST_F(WithdrawalRateAddersScreens, ARefusedClosingKeyAsksAgainAfterTheProgramsBlankLines) {
  struct Case {
    ProgramRun run;
    int questionRow, column;
  };
  // Program 5 puts one blank line before its closing question, programs 6 and 7 put two. After a
  // wrong key the question is repeated at the top of an otherwise empty screen with the same blank
  // lines, so it lands on row 2 or 3 instead of row 13, 17 or 16.
  const std::vector<Case> cases = {
      {{'5', "", {"100000", "6", "12", "20"}}, 2, 19},
      {{'6', "", {"1000", "2000", "1", "10", "0"}}, 3, 17},
      {{'7', "", {"1000", "100", "5", "1", "3"}}, 3, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.menuKey);
    terminal.beeps = 0;
    script(c.run);
    type("9");
    run();
    EXPECT_EQ(terminal.beeps, 1);
    // The rows above the question must be empty, which proves that the form and the result are
    // gone.
    for (int r = 1; r < c.questionRow; ++r) EXPECT_EQ(row(r), "");
    expectClosingQuestion(c.questionRow, c.column);
  }
}

}  // namespace
}  // namespace supl::testing
