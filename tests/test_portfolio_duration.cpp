// The portfolio duration by values and by percentages, and the sensitivity after it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BONDDUR/PortfolioMath.h"
#include "console/base/Errors.h"
#include "tests/BondFixture.h"

namespace supl::testing {
namespace {

// These are the durations of an 8 % bond of 10 years at a price of 90 and at par, the same two
// figures the screen tests below reach by typing such bonds in.
constexpr std::array<float, 2> kDurations = {6.89f, 7.07f};

TEST(PortfolioMath, ByValues) {
  const std::array<float, 2> values = {1000, 3000};
  const float total = TotalValue(values);
  // The float comparisons here are exact except for the rounded thirds below, so changing the
  // order of additions or the rounding inside the functions can fail them even where the printed
  // three decimals stay the same.
  EXPECT_EQ(total, 4000.0f);
  const std::array<float, 2> shares = {ValueShareInPercent(values[0], total), ValueShareInPercent(values[1], total)};
  EXPECT_EQ(shares[0], 25.0f);
  EXPECT_EQ(shares[1], 75.0f);
  // 6.89 x 0.25 + 7.07 x 0.75 = 1.7225 + 5.3025 = 7.025.
  EXPECT_EQ(PortfolioDurationByShares(shares, kDurations), 7.025f);
  // A share is rounded to hundredths of a percent before it weighs.
  EXPECT_FLOAT_EQ(ValueShareInPercent(1, 3), 33.33f);
  EXPECT_FLOAT_EQ(ValueShareInPercent(2, 3), 66.67f);
}

TEST(PortfolioMath, ATotalValueOf0IsADivisionByZero) {
  try {
    // In float arithmetic 0 / 0 gives a NaN and no exception, so the error has to be raised
    // explicitly. A normal return runs into FAIL() on the next line.
    ValueShareInPercent(0, 0);
    FAIL() << "no error";
  } catch (const BasicError& error) {
    EXPECT_EQ(error.code(), kErrDivisionByZero);
  }
}

TEST(PortfolioMath, ByPercentagesTheRestCountsAtTheLastBond) {
  struct Case {
    std::array<float, 2> percentages;
    float duration;
  };
  // The last bond also gets 100 minus the sum of the percentages, and that rest may be negative.
  // For {60, 60} it is -20: 4.134 + 4.242 - 1.414 = 6.962. For {0, 0} the whole 100 falls to the
  // last bond.
  const Case kCases[] = {
      {{25, 75}, 7.025f},
      {{30, 50}, 7.016f},  // 6.89 x 0.30 + 7.07 x 0.50 + 7.07 x 0.20
      {{60, 60}, 6.962f},  // the excess of 20 is taken off at 7.07
      {{0, 0}, 7.07f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.percentages[0]) + " " + std::to_string(c.percentages[1]));
    EXPECT_EQ(PortfolioDurationByPercentages(c.percentages, kDurations), c.duration);
  }
  // One bond is the whole portfolio, whatever its percentage.
  for (const float percentage : {1.0f, 40.0f, 100.0f, 250.0f}) {
    // The rest brings the single bond back to 100: 1 + 99, or 250 - 150.
    EXPECT_EQ(PortfolioDurationByPercentages(std::array<float, 1>{percentage}, std::array<float, 1>{6.89f}), 6.89f);
  }
}

// The tests give the keys of a whole session first, then call run() and read the screen where the
// input ended. To look at a later screen they type the session again from startBondPrograms().
class PortfolioScreens : public BondSession {
 protected:
  // Two bonds of durations 6.89 and 7.07, then the portfolio with the method key.
  void twoBondsThenPortfolio(const std::string& methodKey) {
    startBondPrograms();
    enterBond("DISCOUNT BOND", "8", "10", "90");
    // Key 1 of the bond menu leads to another bond, key 2 to the portfolio, so the order of bonds
    // typed here is the order of the report and makes PAR BOND the last one.
    menu("1");
    enterBond("PAR BOND", "8", "10", "100");
    menu("2");
    type(methodKey);
  }
};

// No method key is typed, so the session ends with the choice still on the screen. One bond is
// enough to get there.
TEST_F(PortfolioScreens, MethodChoice) {
  startBondPrograms();
  enterBond("ONE", "8", "10", "90");
  menu("2");
  run();
  EXPECT_EQ(row(8), std::string(25, ' ') + "TO COMPUTE PORTFOLIO DURATION");
  EXPECT_EQ(row(10), std::string(10, ' ') + "IF BASED ON VALUES OF EACH BOND ------------------ PRESS 1");
  EXPECT_EQ(row(11), std::string(10, ' ') + "IF BASED ON THE % OF EACH BOND IN THE PORTFOLIO -- PRESS 2");
}

TEST_F(PortfolioScreens, ByValues) {
  // The first pass stops at the entry of the first value; the second gives both values and ends at
  // the report.
  twoBondsThenPortfolio("1");
  run();
  EXPECT_EQ(row(2), std::string(23, ' ') + "DATA ENTRY FOR PORTFOLIO DURATION");
  EXPECT_EQ(row(4), std::string(8, ' ') + "BOND  1   DISCOUNT BOND" + std::string(18, ' ') + "ENTER THE VALUE");
  twoBondsThenPortfolio("1");
  answer("1000");
  answer("3000");
  run();
  EXPECT_EQ(row(2), std::string(29, ' ') + "PORTFOLIO DURATION REPORT");
  EXPECT_EQ(text(4, 1, 3), "NO.");
  EXPECT_EQ(text(4, 11, 20), "THE BOND DESCRIPTION");
  EXPECT_EQ(text(4, 41, 6), "AMOUNT");
  EXPECT_EQ(text(4, 53, 11), "PORTFOLIO %");
  EXPECT_EQ(text(4, 66, 14), "YEARS DURATION");
  // The rule character takes several bytes in UTF-8, so std::string(count, char) cannot build the
  // line and Repeat does.
  EXPECT_EQ(row(5),
            "───  " + Repeat("─", 30) + "  " + Repeat("─", 12) + "   " + Repeat("─", 11) + "  " + Repeat("─", 14));
  EXPECT_EQ(row(6), " 1   DISCOUNT BOND" + std::string(18, ' ') + "    1,000.00" + "        25.00" + "          6.89");
  EXPECT_EQ(row(7), " 2   PAR BOND" + std::string(23, ' ') + "    3,000.00" + "        75.00" + "          7.07");
  EXPECT_EQ(row(10), "     TOTAL PORTFOLIO DURATION:  7.025  YEARS");
  EXPECT_EQ(row(13), "     PRESS ENTER TO CONTINUE?");
  EXPECT_EQ(session.mem().bonds.totalValue, 4000.0f);
}

TEST_F(PortfolioScreens, ByPercentagesCreditsTheRestToTheLastBond) {
  twoBondsThenPortfolio("2");
  run();
  EXPECT_EQ(text(4, 6, 8), "BOND  1 ");
  EXPECT_EQ(text(4, 16, 13), "DISCOUNT BOND");
  EXPECT_EQ(text(4, 48, 22), " ENTER % OF PORTFOLIO ");
  twoBondsThenPortfolio("2");
  answer("30");
  answer("50");
  run();
  EXPECT_EQ(row(2), "     NO.        THE BOND DESCRIPTION         PORTFOLIO %   YEARS DURATION");
  EXPECT_EQ(row(3),
            "     ===   " + std::string(30, '=') + "    " + std::string(11, '=') + "   " + std::string(14, '='));
  EXPECT_EQ(row(4), "      1    DISCOUNT BOND" + std::string(23, ' ') + "   30.00" + std::string(9, ' ') + " 6.89");
  // The row keeps the 50.00 as typed, although the total below it weighs this bond at 70.
  EXPECT_EQ(row(5), "      2    PAR BOND" + std::string(28, ' ') + "   50.00" + std::string(9, ' ') + " 7.07");
  EXPECT_EQ(row(8), "     TOTAL PORTFOLIO DURATION:  7.016  YEARS");
  EXPECT_EQ(session.mem().bonds.portfolioDuration, 7.016f);
}

TEST_F(PortfolioScreens, AnotherKeyAtTheMethodChoiceBeepsAndTakesPercentages) {
  twoBondsThenPortfolio("x");
  run();
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(text(4, 48, 22), " ENTER % OF PORTFOLIO ");
}

TEST_F(PortfolioScreens, AnotherPortfolioThenTheMenu) {
  const auto typeOnePortfolio = [this] {
    twoBondsThenPortfolio("1");
    answer("1000");
    answer("3000");
    // Enter leaves the report, so the session ends at the choice between another portfolio and the
    // menu.
    enter();
  };
  typeOnePortfolio();
  run();
  EXPECT_EQ(row(10), std::string(10, ' ') + "FOR ANOTHER PORTFOLIO DURATION W/DIFFERENT VALUES - PRESS 1");
  EXPECT_EQ(row(11), std::string(10, ' ') + "TO RETURN TO THE MENU ----------------------------- PRESS 2");

  const auto typeAnother = [&] {
    typeOnePortfolio();
    type("1");
    type("2");
    answer("25");
    answer("75");
  };
  typeAnother();
  run();
  EXPECT_EQ(row(8), "     TOTAL PORTFOLIO DURATION:  7.025  YEARS");

  typeAnother();
  enter();
  type("2");
  run();
  EXPECT_EQ(text(19, 15, 24), "PRESS ENTER TO CONTINUE ");
}

TEST_F(PortfolioScreens, SensitivityAfterAPortfolioConcernsTheLastBond) {
  twoBondsThenPortfolio("2");
  answer("30");
  answer("50");
  enter();
  type("2");
  menu("3");
  answer("9");
  run();
  EXPECT_EQ(text(7, 15, 28), "BOND DESCRIPTION -- PAR BOND");
  // The 8 % par bond at a yield of 9 %, paid twice a year, is worth 934.96 per 1,000, a change of
  // -6.50 %. The discount bond would give another percentage.
  EXPECT_EQ(text(15, 52, 8), "  934.96");
  EXPECT_EQ(text(17, 52, 9), "   -6.50%");
}

TEST_F(PortfolioScreens, FiftyBondsScrollThroughEntryAndReport) {
  startBondPrograms();
  for (int k = 1; k <= 50; ++k) {
    // The last bond differs from the other 49, so the test shows where the missing 50 % went.
    enterBond("B" + std::to_string(k), "8", "10", k == 50 ? "100" : "90");
    menu(k == 50 ? "2" : "1");
  }
  type("2");
  for (int k = 1; k <= 50; ++k) answer("1");
  run();
  // 49 bonds at 1 % each, the other 51 % at the last bond: 6.89 x 0.49 + 7.07 x 0.51.
  EXPECT_EQ(session.mem().bonds.portfolioDuration, 6.982f);
  // The bond menu left the scrolling region at rows 1 to 25, so the rows scroll up through row 25.
  EXPECT_EQ(row(19), "      50   B50" + std::string(33, ' ') + "    1.00" + std::string(9, ' ') + " 7.07");
  EXPECT_EQ(row(22), "     TOTAL PORTFOLIO DURATION:  6.982  YEARS");
  EXPECT_EQ(row(25), "     PRESS ENTER TO CONTINUE?");
}

}  // namespace
}  // namespace supl::testing
