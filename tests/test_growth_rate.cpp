// The growth-rate search and the rates it makes, as the view and the summary report show them.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "console/base/Errors.h"
#include "console/numbers/Picture.h"
#include "STKSTUDY/GrowthRate.h"

namespace supl::stock {
namespace {

struct RateCase {
  float first, last, weeks;
  const char* weeklyField;  // "###.###"
  const char* annualField;  // "####.#"
};

TEST(GrowthRateSearch, FindsTheLargestGridRateBelowTheLastPrice) {
  const std::vector<RateCase> cases = {
      {10, 13, 13, "  2.038", " 185.5"},
      {13, 10, 13, " -1.998", " -65.0"},  // the up-phase stops at once, the down-phase walks below 0
      {10, 10, 13, " -0.001", "  -0.1"},  // equal prices: the first grid value below
      {10, 12, 13, "  1.412", " 107.3"},
      {5, 5, 1, " -0.001", "  -0.1"},  // a window of one week
  };
  for (const RateCase& c : cases) {
    const GrowthRates r = SearchGrowthRate(c.first, c.last, c.weeks);
    EXPECT_EQ(FormatPicture(r.weeklyPercent, "###.###"), c.weeklyField) << c.first << " " << c.last;
    EXPECT_EQ(FormatPicture(r.annualPercent, "####.#"), c.annualField) << c.first << " " << c.last;
  }
}

TEST(GrowthRateSearch, GivesTheReportsAnnualRateOfATenToTwelveWindow) {
  const GrowthRates r = SearchGrowthRate(10, 12, 13);
  EXPECT_EQ(FormatPicture(r.weekly, "##.#####"), " 0.01412");
  EXPECT_EQ(FormatPicture(r.annualPercent, "####.###"), " 107.323");
}

TEST(GrowthRateSearch, RefusesPricesWithoutARate) {
  for (const auto& [first, last] : std::vector<std::pair<float, float>>{{0, 10}, {-2, 10}, {10, 0}, {10, -1}}) {
    EXPECT_FALSE(HasGrowthRate(first, last));
    try {
      SearchGrowthRate(first, last, 13);
      ADD_FAILURE() << first << " " << last;
    } catch (const BasicError& e) {
      EXPECT_EQ(e.code(), kErrIllegalFunctionCall);
    }
  }
}

// Prices far apart need a rate beyond what a single can step (above 256 the fine step of 0.00001
// is lost) or a growth beyond what it holds (3.4E+38), or a fall to almost nothing over an even
// number of weeks takes the walk down past -1, where the power grows again: the search ends with
// an overflow, as soon as that is certain.
TEST(GrowthRateSearch, EndsWithAnOverflowWhereTheGridCannotReachTheLastPrice) {
  const float tiny = std::numeric_limits<float>::min();
  const std::vector<RateCase> cases = {
      {1, 300, 1, "", ""}, {tiny, 1e30f, 2, "", ""}, {tiny, 3e38f, 104, "", ""}, {100, 1e-38f, 4, "", ""}};
  for (const RateCase& c : cases) {
    try {
      SearchGrowthRate(c.first, c.last, c.weeks);
      ADD_FAILURE() << c.first << " " << c.last;
    } catch (const BasicError& e) {
      EXPECT_EQ(e.code(), kErrOverflow);
    }
  }
}

}  // namespace
}  // namespace supl::stock
