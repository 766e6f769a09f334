// Yield to maturity, duration and rate sensitivity of one bond; the bond entry screens, the bond
// menu and the error handler.
#include <gtest/gtest.h>

#include <string>

#include "BONDDUR/BondMath.h"
#include "BONDDUR/BondWorkspace.h"
#include "console/numbers/Picture.h"
#include "tests/BondFixture.h"

namespace supl::testing {
namespace {

struct BondExample {
  const char* coupon;
  const char* term;
  const char* price;
  float yieldToMaturity;
  float duration;
  const char* yieldText;  // as the report writes it
  const char* durationText;
};

const BondExample kBondExamples[] = {
    {"8", "10", "90", 9.58f, 6.89f, " 9.58 %", " 6.89 YEARS"},
    {"8", "10", "100", 8.0f, 7.07f, " 8 %", " 7.07 YEARS"},
    {"5", "7.25", "97.5", 5.42f, 6.09f, " 5.42 %", " 6.09 YEARS"},
    {"12", "20", "50", 24.25f, 4.74f, " 24.25 %", " 4.74 YEARS"},
    // The payments add up to the price: a yield of exactly 0, where the iteration's first step
    // takes its limit. The duration is then the payments' mean time.
    {"2", "30", "160", 0.0f, 24.47f, " 0 %", " 24.47 YEARS"},
    {"4", "5", "120", 0.0f, 4.63f, " 0 %", " 4.63 YEARS"},
    // A cent away the yield is small but not 0 (-0.0003 % and 0.0018 %), and the iteration runs as
    // for any bond: the second duration, 4.62498 years, now rounds down.
    {"2", "30", "160.01", 0.0f, 24.47f, " 0 %", " 24.47 YEARS"},
    {"4", "5", "119.99", 0.0f, 4.62f, " 0 %", " 4.62 YEARS"},
};

// Row 8 of the data screen: "BOND " at column 14, the number, the description at column 26.
std::string DataHeading(const std::string& description) {
  return std::string(13, ' ') + "BOND  1" + std::string(5, ' ') + description;
}

// Row 6 of the report: "BOND " at column 15, the number, the description at column 25.
std::string ReportHeading(const std::string& description) {
  return std::string(14, ' ') + "BOND  1" + std::string(3, ' ') + description;
}

SemiAnnualBond BondOf(const BondExample& e) {
  return ToSemiAnnualBond(std::stof(e.coupon), std::stof(e.term), std::stof(e.price));
}

TEST(BondMath, YieldAndDurationOfTheExamples) {
  for (const BondExample& e : kBondExamples) {
    SCOPED_TRACE(std::string(e.coupon) + " " + e.term + " " + e.price);
    const SemiAnnualBond bond = BondOf(e);
    const YieldSearch search = FindSemiAnnualYield(bond);
    ASSERT_TRUE(search.found);
    EXPECT_EQ(YieldToMaturityPercent(search.semiAnnualYield), e.yieldToMaturity);
    EXPECT_EQ(DurationYears(bond, search.semiAnnualYield), e.duration);
  }
}

TEST(BondMath, StepsOfTheIteration) {
  const SemiAnnualBond discount = ToSemiAnnualBond(8, 10, 90);
  EXPECT_EQ(FindSemiAnnualYield(discount).steps, 17);
  // A step short of settling is no yield at all.
  EXPECT_FALSE(FindSemiAnnualYield(discount, 16).found);
  // At par the first step gives half the coupon rate exactly.
  const YieldSearch par = FindSemiAnnualYield(ToSemiAnnualBond(8, 10, 100));
  EXPECT_EQ(par.steps, 1);
  EXPECT_EQ(par.semiAnnualYield, 0.04f);
}

TEST(BondMath, YieldThatSinglesCannotSettleFurtherIsTakenAtTheBound) {
  struct Case {
    float coupon, term, price;
    float root;  // of the step's own equation, worked out far more precisely
    float yieldToMaturity;
  };
  const Case kCases[] = {
      // Half a year at half of par: the two yields compared end up one single apart for good, as
      // close as singles get to 1002.5 / 500 - 1.
      {0.5f, 0.5f, 50, 1.005f, 201.0f},
      // Here the last two yields swing three units of the last place apart, their mean next to
      // the last one.
      {0.01f, 3.3f, 1, 1.01072825f, 202.15f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.coupon) + " " + std::to_string(c.term) + " " + std::to_string(c.price));
    const YieldSearch search = FindSemiAnnualYield(ToSemiAnnualBond(c.coupon, c.term, c.price));
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.steps, kYieldStepLimit);
    EXPECT_NEAR(search.semiAnnualYield, c.root, 4e-7f);
    EXPECT_EQ(YieldToMaturityPercent(search.semiAnnualYield), c.yieldToMaturity);
  }
}

TEST(BondMath, AYieldSwingingFarAndWideIsNotFoundAtTheBound) {
  // A tenth of a cent of coupon at 1 % of par: the yields swing between 0.16 and 0.37 for good.
  EXPECT_FALSE(FindSemiAnnualYield(ToSemiAnnualBond(0.01f, 10, 1)).found);
}

TEST(BondMath, DurationOfAVeryLongBondIsThatOfAPerpetuity) {
  // (1 + y) / y half-years at y = 0.04: 26 half-years, 13 years. A million years of coupons are
  // summed without counting every one of them.
  const SemiAnnualBond bond = ToSemiAnnualBond(8, 1e6f, 100);
  const YieldSearch search = FindSemiAnnualYield(bond);
  ASSERT_TRUE(search.found);
  EXPECT_EQ(DurationYears(bond, search.semiAnnualYield), 13.0f);
}

struct SensitivityExample {
  const char* price;
  const char* newRate;
  float newDollarPrice;
  const char* priceBeforeText;  // P x 10 as a plain number
  const char* newPriceField;
  const char* percentOfParField;
  const char* changeField;
};

// Coupon 8, term 10 throughout.
const SensitivityExample kSensitivityExamples[] = {
    {"90", "10", 875.38f, " 900", "  875.38", "   87.54", "   -2.46"},
    {"100", "9", 934.96f, " 1000", "  934.96", "   93.50", "   -6.50"},
    {"90", "8", 1000.0f, " 900", "1,000.00", "  100.00", "   10.00"},
    // The change is worked out from the price as typed: 97.305 is held a little above itself, and
    // 2.695 less a little rounds down (from the dollar price of 973.05 held just below, it would
    // round up).
    {"97.305", "8", 1000.0f, " 973.05", "1,000.00", "  100.00", "    2.69"},
    // At a rate of 0 the price is the sum of the payments: 20 coupons of $40 and the $1000.
    {"90", "0", 1800.0f, " 900", "1,800.00", "  180.00", "   90.00"},
};

TEST(BondMath, RepricedAtANewRate) {
  for (const SensitivityExample& e : kSensitivityExamples) {
    SCOPED_TRACE(std::string(e.price) + " at " + e.newRate);
    const SemiAnnualBond bond = ToSemiAnnualBond(8, 10, std::stof(e.price));
    EXPECT_EQ(RepricedDollarPrice(bond, std::stof(e.newRate)), e.newDollarPrice);
  }
}

class BondScreens : public BondSession {};

TEST_F(BondScreens, IntroScreen) {
  type("2");
  run();
  EXPECT_EQ(text(20, 26, 34), " F1 FOR SUPPLEMENTAL PROGRAM MENU ");
  EXPECT_EQ(cell(20, 26).fg, 15);
  EXPECT_EQ(cell(20, 26).bg, 3);
  EXPECT_EQ(row(8), std::string(20, ' ') + "┌──────────────────────────────────────────┐");
  EXPECT_EQ(row(9), std::string(20, ' ') + "│               BOND DURATION              │");
  EXPECT_EQ(row(10), std::string(20, ' ') + "╞══════════════════════════════════════════╡");
  EXPECT_EQ(row(11), std::string(20, ' ') + "│    This program is applicable only if    │");
  EXPECT_EQ(row(12), std::string(20, ' ') + "│ interest payments are paid semi-annually │");
  EXPECT_EQ(row(13), std::string(20, ' ') + "└──────────────────────────────────────────┘");
  EXPECT_EQ(cell(9, 40).fg, 15);
  EXPECT_EQ(cell(9, 40).bg, 1);
  EXPECT_EQ(text(16, 31, 24), "PRESS ENTER TO CONTINUE ");
}

TEST_F(BondScreens, DescriptionAndDataScreens) {
  startBondPrograms();
  run();
  EXPECT_EQ(text(10, 14, 26), "ENTER THE BOND DESCRIPTION");
  EXPECT_EQ(cell(10, 42).bg, 3);
  EXPECT_EQ(cell(10, 71).bg, 3);
  EXPECT_EQ(cell(10, 72).bg, 1);

  startBondPrograms();
  answer("ACME 8S OF 2001");
  run();
  EXPECT_EQ(row(6), std::string(27, ' ') + "BOND DURATION DATA INPUT");
  EXPECT_EQ(row(7), std::string(13, ' ') + Repeat("═", 52));
  EXPECT_EQ(row(8), DataHeading("ACME 8S OF 2001"));
  EXPECT_EQ(row(9), std::string(13, ' ') + Repeat("─", 52));
  EXPECT_EQ(row(10), std::string(13, ' ') + "ENTER THE COUPON RATE (THE PERCENTAGE) ------");

  startBondPrograms();
  answer("ACME 8S OF 2001");
  answer("8");
  answer("10");
  answer("90");
  run();
  EXPECT_EQ(row(10), std::string(13, ' ') + "ENTER THE COUPON RATE (THE PERCENTAGE) ------ 8");
  EXPECT_EQ(row(11), std::string(13, ' ') + "ENTER THE BOND TERM (YEARS TO MATURITY) ----- 10");
  EXPECT_EQ(row(12), std::string(13, ' ') + "ENTER THE CURRENT BOND PRICE AS % OF PAR ---- 90");
  EXPECT_EQ(row(15), std::string(13, ' ') + "IF YOU MADE AN ERROR PRESS 1:  IF NOT PRESS ENTER");
}

TEST_F(BondScreens, ReportOfEachExample) {
  for (const BondExample& e : kBondExamples) {
    SCOPED_TRACE(std::string(e.coupon) + " " + e.term + " " + e.price);
    startBondPrograms();
    enterBond("TREASURY", e.coupon, e.term, e.price);
    run();
    EXPECT_EQ(row(12), std::string(14, ' ') + "YIELD TO MATURITY ----------------" + e.yieldText);
    EXPECT_EQ(row(15), std::string(14, ' ') + "THE BOND DURATION IS ------------- " + e.durationText);
    EXPECT_EQ(text(19, 15, 24), "PRESS ENTER TO CONTINUE ");
    EXPECT_EQ(session.mem().bonds.durations[1], e.duration);
    EXPECT_EQ(session.mem().bonds.descriptions[1], "TREASURY");
  }
}

TEST_F(BondScreens, WholeReport) {
  startBondPrograms();
  enterBond("ACME 8S OF 2001", "8", "10", "90");
  run();
  const std::string in(14, ' ');
  EXPECT_EQ(row(4), std::string(26, ' ') + "BOND DURATION REPORT");
  EXPECT_EQ(text(5, 15, 45), Repeat("═", 45));
  EXPECT_EQ(row(6), ReportHeading("ACME 8S OF 2001"));
  EXPECT_EQ(text(7, 15, 45), Repeat("─", 45));
  EXPECT_EQ(row(8), in + "PRICE AS % OF PAR ---------------- 90 %");
  EXPECT_EQ(row(9), in + "CURRENT PRICE OF A $1000 BOND ---- $ 900");
  EXPECT_EQ(row(10), in + "COUPON --------------------------- 8 %");
  EXPECT_EQ(row(11), in + "MATURITY ------------------------- 10 YEARS");
  EXPECT_EQ(row(12), in + "YIELD TO MATURITY ---------------- 9.58 %");
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(14), "");
  EXPECT_EQ(row(15), in + "THE BOND DURATION IS -------------  6.89 YEARS");
}

TEST_F(BondScreens, DescriptionOfMoreThan30CharactersIsAskedAgain) {
  startBondPrograms();
  answer(std::string(31, 'D'));
  run();
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(text(10, 14, 26), "ENTER THE BOND DESCRIPTION");
  EXPECT_EQ(text(10, 42, 31), std::string(30, ' ') + " ");
  EXPECT_EQ(session.mem().bonds.count, 1);

  startBondPrograms();
  answer(std::string(31, 'D'));
  answer(std::string(30, 'D'));
  run();
  EXPECT_EQ(terminal.beeps, 2);
  EXPECT_EQ(row(8), DataHeading(std::string(30, 'D')));
}

TEST_F(BondScreens, TermAndPriceAreAskedAtTheirRowsAfterARedo) {
  startBondPrograms();
  answer("ACME");
  answer("EIGHT");  // "Redo from start" on row 12, the prompt again on row 13
  answer("8");
  answer("10");
  answer("90");
  run();
  EXPECT_EQ(text(11, 14, 48), "ENTER THE BOND TERM (YEARS TO MATURITY) ----- 10");
  EXPECT_EQ(text(12, 14, 48), "ENTER THE CURRENT BOND PRICE AS % OF PAR ---- 90");
  EXPECT_EQ(row(15), std::string(13, ' ') + "IF YOU MADE AN ERROR PRESS 1:  IF NOT PRESS ENTER");
}

TEST_F(BondScreens, NonPositiveFiguresShowTheDataScreenAgain) {
  const char* const kRefused[][3] = {{"0", "10", "90"}, {"8", "-1", "90"}, {"8", "10", "0"}, {"-8", "0", "-90"}};
  for (const auto& figures : kRefused) {
    SCOPED_TRACE(std::string(figures[0]) + " " + figures[1] + " " + figures[2]);
    const auto typeRefused = [&] {
      startBondPrograms();
      answer("KEPT");
      answer(figures[0]);
      answer(figures[1]);
      answer(figures[2]);
    };
    const int beepsBefore = terminal.beeps;
    typeRefused();
    run();
    EXPECT_EQ(terminal.beeps, beepsBefore + 1);
    EXPECT_EQ(row(8), DataHeading("KEPT"));
    EXPECT_EQ(row(10), std::string(13, ' ') + "ENTER THE COUPON RATE (THE PERCENTAGE) ------");
    EXPECT_EQ(row(11), "");
    EXPECT_EQ(row(15), "");
    // Good figures then go on as usual.
    typeRefused();
    answer("8");
    answer("10");
    answer("100");
    enter();
    run();
    EXPECT_EQ(row(15), std::string(14, ' ') + "THE BOND DURATION IS -------------  7.07 YEARS");
  }
}

TEST_F(BondScreens, OneAtTheErrorQuestionEntersTheSameBondAgain) {
  const auto typeCorrected = [this] {
    startBondPrograms();
    answer("WRONG");
    answer("8");
    answer("10");
    answer("90");
    type("1");
  };
  typeCorrected();
  run();
  EXPECT_EQ(text(10, 14, 26), "ENTER THE BOND DESCRIPTION");

  typeCorrected();
  answer("RIGHT");
  run();
  EXPECT_EQ(row(8), DataHeading("RIGHT"));

  typeCorrected();
  enterBond("RIGHT", "8", "10", "100");
  run();
  EXPECT_EQ(row(6), ReportHeading("RIGHT"));
  EXPECT_EQ(session.mem().bonds.count, 1);
  EXPECT_EQ(session.mem().bonds.durations[1], 7.07f);
}

TEST_F(BondScreens, AYieldSinglesCannotSettleFurtherIsReported) {
  startBondPrograms();
  enterBond("SHORT AND DEEP", "0.5", ".5", "50");
  run();
  EXPECT_EQ(terminal.beeps, 0);
  EXPECT_EQ(row(6), ReportHeading("SHORT AND DEEP"));
  EXPECT_EQ(row(12), std::string(14, ' ') + "YIELD TO MATURITY ---------------- 201 %");
  EXPECT_EQ(session.mem().bonds.count, 1);
}

TEST_F(BondScreens, AYieldThatCannotBeFoundIsReportedAndTheDataScreenComesBack) {
  startBondPrograms();
  enterBond("DEEP DISCOUNT", "0.01", "10", "1");
  run();
  EXPECT_EQ(terminal.beeps, 1);
  ASSERT_EQ(terminal.waitsMs.size(), 1u);
  EXPECT_EQ(terminal.waitsMs.back(), 2000);
  EXPECT_EQ(rowDuringLastWait(10), std::string(14, ' ') + "THE YIELD TO MATURITY CANNOT BE FOUND FOR THIS BOND");
  EXPECT_EQ(row(8), DataHeading("DEEP DISCOUNT"));
  EXPECT_EQ(row(10), std::string(13, ' ') + "ENTER THE COUPON RATE (THE PERCENTAGE) ------");
  EXPECT_EQ(session.mem().bonds.count, 1);
  EXPECT_EQ(session.mem().bonds.durations[1], 0.0f);
}

TEST_F(BondScreens, SensitivityOfTheExamples) {
  for (const SensitivityExample& e : kSensitivityExamples) {
    SCOPED_TRACE(std::string(e.price) + " at " + e.newRate);
    const auto typeUpToTheRate = [&] {
      startBondPrograms();
      enterBond("ACME", "8", "10", e.price);
      menu("3");
    };
    typeUpToTheRate();
    run();
    EXPECT_EQ(row(10), std::string(20, ' ') + "BOND SENSITIVITY TO INTEREST RATE CHANGES");
    EXPECT_EQ(text(13, 25, 31), "WHAT IS THE NEW INTEREST RATE  ");
    typeUpToTheRate();
    answer(e.newRate);
    run();
    const std::string in(14, ' ');
    EXPECT_EQ(row(5), std::string(20, ' ') + "BOND SENSITIVITY TO INTEREST RATES");
    EXPECT_EQ(row(7), in + "BOND DESCRIPTION -- ACME");
    EXPECT_EQ(row(9), in + "COUPON -----------------------------  8 %");
    EXPECT_EQ(row(10), in + "BOND MATURITY (YEARS) --------------  10");
    EXPECT_EQ(row(11), in + "PRICE BEFORE INTEREST RATE CHANGE -- " + e.priceBeforeText);
    EXPECT_EQ(row(14), std::string(18, ' ') + "FOR A NEW INTEREST RATE OF  " + e.newRate + "  PERCENT");
    EXPECT_EQ(row(15), in + "THE NEW ADJUSTED PRICE IS ---------- " + e.newPriceField);
    EXPECT_EQ(row(16), in + "THE NEW PRICE AS A PERCENT OF PAR -- " + e.percentOfParField + "%");
    EXPECT_EQ(row(17), in + "THE PERCENT CHANGE OF PRICE IS ----- " + e.changeField + "%");
    EXPECT_EQ(session.mem().bonds.newDollarPrice, e.newDollarPrice);
    EXPECT_EQ(text(19, 15, 24), "PRESS ENTER TO CONTINUE ");
  }
}

class BondMenu : public BondSession {
 protected:
  // The bond menu's item lit now.
  bool lit(int item) const {
    const Cell& c = cell(10 + item, 20);
    return c.fg == 15 && c.bg == 1;
  }
};

TEST_F(BondMenu, MLeavesForTheHomeScreenWithItem3LitAndTheBondsDiscarded) {
  startBondPrograms();
  enterBond("ACME", "8", "10", "90");
  enter();
  run();
  EXPECT_EQ(text(9, 24, 30), "BOND DURATION/SENSITIVITY MENU");
  EXPECT_TRUE(lit(4));  // nothing chosen before

  startBondPrograms();
  enterBond("ACME", "8", "10", "90");
  menu("m");
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
  EXPECT_EQ(cell(10, 22).fg, 14);  // item 3 lit
  EXPECT_EQ(cell(10, 22).bg, 1);
  EXPECT_EQ(cell(9, 22).fg, 0);  // item 2 not
  EXPECT_EQ(session.mem().bonds.count, 0);
  EXPECT_TRUE(session.mem().bonds.descriptions[1].empty());
}

TEST_F(BondMenu, KeepsTheChoiceOfThePreviousPass) {
  startBondPrograms();
  enterBond("FIRST", "8", "10", "90");
  menu("1");
  enterBond("SECOND", "8", "10", "100");
  enter();
  run();
  EXPECT_TRUE(lit(1));
  EXPECT_EQ(session.mem().bonds.count, 2);
  EXPECT_EQ(session.mem().bonds.descriptions[2], "SECOND");

  startBondPrograms();
  enterBond("FIRST", "8", "10", "90");
  menu("3");
  answer("9");
  enter();
  run();
  EXPECT_TRUE(lit(3));
}

TEST_F(BondMenu, ReenteringStartsWithNoBonds) {
  startBondPrograms();
  enterBond("FIRST", "8", "10", "90");
  menu("M");
  startBondPrograms();  // the home screen again
  enterBond("AGAIN", "8", "10", "100");
  run();
  EXPECT_EQ(row(6), ReportHeading("AGAIN"));
  EXPECT_EQ(session.mem().bonds.count, 1);
}

TEST_F(BondMenu, F1AndF7DuringTheDataScreenLeaveAfterEnter) {
  startBondPrograms();
  answer("ACME");
  pressF(1);
  answer("8");
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");

  startBondPrograms();
  answer("ACME");
  pressF(7);
  answer("8");
  type("X");  // leaves the calculator
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
  EXPECT_EQ(text(19, 15, 24), std::string(24, ' '));  // not back at the bond screens
}

TEST_F(BondMenu, AnF1RememberedAtTheHomeScreenLeavesAsSoonAsTheBondProgramsSwitchItOn) {
  // F1 leaves the bond programs; pressed again at the home screen it opened, it is remembered and
  // runs as soon as the bond programs switch F1 on, before the intro waits for its Enter.
  startBondPrograms();
  pressF(1);
  answer("ACME");
  idle();  // the second press comes while the home screen waits
  pressF(1);
  type("2");
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
  EXPECT_EQ(console.keyTraps().state(1), TrapState::Stopped);
  EXPECT_FALSE(console.keyTraps().pending(1));
}

TEST_F(BondMenu, The51stBondIsRefusedAndThe50AreKept) {
  startBondPrograms();
  const auto typeFiftyAndOneMore = [this] {
    startBondPrograms();
    for (int k = 1; k <= kBondRoom; ++k) {
      enterBond("BOND " + std::to_string(k), "8", "10", k == kBondRoom ? "100" : "90");
      menu("1");
    }
  };
  typeFiftyAndOneMore();
  run();
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(row(10), std::string(17, ' ') + "ROOM FOR 50 BONDS ONLY: NO MORE CAN BE ENTERED");
  EXPECT_EQ(text(19, 15, 24), "PRESS ENTER TO CONTINUE ");
  const BondWorkspace& ws = session.mem().bonds;
  EXPECT_EQ(ws.count, kBondRoom);
  EXPECT_EQ(ws.descriptions[50], "BOND 50");
  EXPECT_EQ(ws.durations[50], 7.07f);
  EXPECT_EQ(ws.durations[49], 6.89f);
  // The menu comes back, and the last bond is still the one the sensitivity works on.
  typeFiftyAndOneMore();
  menu("3");
  answer("9");
  run();
  EXPECT_EQ(text(15, 52, 8), "  934.96");
}

struct ErrorCase {
  const char* name;
  const char* keys;  // typed at the bond menu after one bond
};

TEST_F(BondMenu, AnyErrorShowsUnknownErrorThenTheHomeScreen) {
  const ErrorCase kCases[] = {
      {"value method with a total of 0", "210\r"},
  };
  for (const ErrorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const int beepsBefore = terminal.beeps;
    const std::size_t waitsBefore = terminal.waitsMs.size();
    startBondPrograms();
    enterBond("ACME", "8", "10", "90");
    menu(c.keys);
    run();
    EXPECT_EQ(terminal.beeps, beepsBefore + 1);
    ASSERT_EQ(terminal.waitsMs.size(), waitsBefore + 1);
    EXPECT_EQ(terminal.waitsMs.back(), 2000);
    EXPECT_EQ(rowDuringLastWait(10), std::string(31, ' ') + "UNKNOWN ERROR");
    EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
    EXPECT_EQ(session.mem().bonds.count, 0);
  }
}

}  // namespace
TEST(BondMath, ABondOfTenMillionYearsLetsTheKeysActWhileItsDurationIsWorkedOut) {
  struct KeyPressed {};
  const SemiAnnualBond bond = ToSemiAnnualBond(0.0001f, 1e7f, 100);
  int boundaries = 0;
  EXPECT_THROW(DurationYears(bond, 0.0000005f, WorkPacer([&] {
                               if (++boundaries == 2) throw KeyPressed{};
                             })),
               KeyPressed);
}

}  // namespace supl::testing
