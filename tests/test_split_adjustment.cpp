// The split and distribution adjustment: the prices it stores, its entry checks and its texts.
#include <gtest/gtest.h>

#include <limits>

#include "tests/StockProgramFixture.h"

namespace supl::testing {
namespace {

class AdjustmentTest : public StockProgramSession {
 protected:
  void split(const std::string& ticker, const std::string& newShares, const std::string& oldShares) {
    choose('3');
    answer(ticker);
    type("1");
    answer(newShares);
    answer(oldShares);
  }
  void distribution(const std::string& ticker, const std::string& priceThen, const std::string& perShare) {
    choose('3');
    answer(ticker);
    type("2");
    answer(priceThen);
    answer(perShare);
  }
  bool fileChanged() const { return row(10) == Spaces(19) + "THE FILE HAS BEEN CHANGED - PRESS ENTER"; }
};

TEST_F(AdjustmentTest, ASplitMultipliesEveryPriceByOldOverNewShares) {
  struct Case {
    const char* newShares;
    const char* oldShares;
    std::vector<float> adjusted;
  };
  const float twoThirds = 1 / 1.5f;  // 0.6666667 as a single
  const Case cases[] = {
      {"2", "1", {20, 21, 22}},
      {"1", "3", {120, 126, 132}},
      {"1.5", "1", {40 * twoThirds, 42 * twoThirds, 44 * twoThirds}},
      {"2x", "1", {20, 21, 22}},  // the number read from the front of the text
      {".5", "1", {80, 84, 88}},
  };
  for (const Case& c : cases) {
    priceFile("ABC", PricesBytes({40, 42, 44}));
    split("abc", c.newShares, c.oldShares);
    run();
    EXPECT_TRUE(fileChanged()) << c.newShares;
    EXPECT_EQ(prices("ABC"), c.adjusted) << c.newShares;
    EXPECT_EQ(priceFile("ABC").substr(0, 8), WeekDate(1)) << "dates stay";
  }
  EXPECT_EQ(twoThirds, 0.6666667f);
}

TEST_F(AdjustmentTest, ADistributionLowersEveryPriceButTheLast) {
  struct Case {
    std::vector<float> before;
    const char* perShare;
    std::vector<float> adjusted;
  };
  const Case cases[] = {
      {{10, 11, 9.5f}, "1.25", {8.75f, 9.75f, 9.5f}},
      {{10, 11, 9.5f}, "20", {-10, -9, 9.5f}},  // larger than the old prices: they go negative
      {{10, 11, 9.5f}, "/", {10, 11, 9.5f}},    // "/" is taken as 0
      {{7}, "1", {7}},                          // one record: nothing to change
  };
  for (const Case& c : cases) {
    priceFile("ABC", PricesBytes(c.before));
    const std::string lastWeek = priceFile("ABC").substr(15 * (c.before.size() - 1));
    distribution("ABC", "9.5", c.perShare);
    run();
    EXPECT_TRUE(fileChanged()) << c.perShare;
    EXPECT_EQ(prices("ABC"), c.adjusted) << c.perShare;
    EXPECT_EQ(priceFile("ABC").substr(15 * (c.before.size() - 1)), lastWeek) << "the last week is not rewritten";
  }
}

TEST_F(AdjustmentTest, TheSplitScreenAndItsEntryChecks) {
  priceFile("ABC", PricesBytes({40}));
  choose('3');
  answer("ABC");
  type("1");
  run();
  EXPECT_EQ(row(10), Spaces(24) + "ESTABLISHING THE EXCHANGE RATIO");
  EXPECT_EQ(row(11), Spaces(21) + "EXAMPLE - 2 NEW SHARES FOR 1 OLD SHARE");
  EXPECT_EQ(row(16), Spaces(23) + "HOW MANY NEW SHARES WILL BE ISSUED");
  EXPECT_EQ(cell(18, 40).bg, 3);

  // Refused: empty, not starting with a digit, ".", "/"; and 0 new or 0 old shares.
  for (const auto& [newShares, oldShares] : std::vector<std::pair<std::string, std::string>>{
           {"", "1"}, {"x2", "1"}, {"2", "-1"}, {"0", "1"}, {"2", "0"}, {".", "1"}, {"2", "0.0"}}) {
    split("ABC", newShares, oldShares);
    run();
    EXPECT_EQ(row(10), Spaces(24) + "ENTRY ERROR - PRESS ENTER?") << newShares << " " << oldShares;
    split("ABC", newShares, oldShares);
    enter();
    run();
    EXPECT_EQ(row(16), Spaces(23) + "HOW MANY NEW SHARES WILL BE ISSUED") << newShares << " " << oldShares;
    EXPECT_EQ(prices("ABC"), std::vector<float>{40});
  }
  // A "/" beeps and asks again at once.
  const int beeps = terminal.beeps;
  split("ABC", "/", "1");
  run();
  EXPECT_EQ(terminal.beeps, beeps + 1);
  EXPECT_EQ(row(16), Spaces(23) + "HOW MANY NEW SHARES WILL BE ISSUED");
  EXPECT_EQ(row(20), "");
}

TEST_F(AdjustmentTest, TheDistributionScreenAndItsEntryChecks) {
  priceFile("ABC", PricesBytes({10, 11}));
  choose('3');
  answer("ABC");
  type("7");  // neither 1 nor 2: a beep and the question again
  type("2");
  run();
  EXPECT_EQ(terminal.beeps, 1);
  std::string doubleLine;
  for (int i = 0; i < 59; ++i) doubleLine += "═";
  EXPECT_EQ(row(7), Spaces(10) + "╔" + doubleLine + "╗");
  EXPECT_EQ(row(8), Spaces(10) + "║  File should contain the price for week of distribution.  ║");
  EXPECT_EQ(row(10), Spaces(10) + "║ The computer will adjust all prices except the last price.║");
  EXPECT_EQ(cell(8, 11).bg, 7);  // black on white
  EXPECT_EQ(cell(8, 11).fg, 0);
  EXPECT_EQ(row(13), Spaces(12) + " WHAT WAS THE MUTUAL FUND PRICE AT TIME OF DISTRIBUTION?");

  choose('3');
  answer("ABC");
  type("2");
  answer("x");  // a price that is no number: refused below the input
  run();
  EXPECT_EQ(row(16), "ENTRY ERROR - PRESS ENTER?");

  distribution("ABC", "9", "x");  // the distribution refused: asked again, the price kept
  enter();
  answer("1");
  run();
  EXPECT_TRUE(fileChanged());
  EXPECT_EQ(prices("ABC"), (std::vector<float>{9, 11}));
}

TEST_F(AdjustmentTest, AStockWithoutDataIsToldAfterAllQuestions) {
  split("XYZ", "2", "1");
  run();
  EXPECT_EQ(row(10), Spaces(25) + "FILE DOES NOT EXIST OR HAS NO DATA");
  split("XYZ", "2", "1");
  enter();
  run();
  EXPECT_TRUE(atStockTimerMenu());
}

// A price that cannot be adjusted (a damaged file) stops the adjustment before anything is
// written; an overflowing ratio is an error too.
TEST_F(AdjustmentTest, AnAdjustmentThatFailsChangesNothing) {
  const std::string damaged = PricesBytes({10, std::numeric_limits<float>::infinity(), 3e38f});
  for (const auto& [newShares, oldShares] :
       std::vector<std::pair<std::string, std::string>>{{"1", "2"}, {"1E39", "1"}}) {
    priceFile("ABC", damaged);
    split("ABC", newShares, oldShares);
    idle();
    run();
    EXPECT_EQ(terminal.screensAtWaits.back().text(10, 32, 13), "UNKNOWN ERROR") << newShares;
    EXPECT_TRUE(atHomeScreen());
    EXPECT_EQ(priceFile("ABC"), damaged);
  }
}

}  // namespace
}  // namespace supl::testing
