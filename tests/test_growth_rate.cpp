// The growth-rate search and the rates it makes, as the view and the summary report show them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "console/base/Errors.h"
#include "console/numbers/Arithmetic.h"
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

// The search as the rates were first found, one grid value after another, kept as the reference
// for the search that bisects: every grid value is stored as a single, the walk up by 0.001 from
// 0.001 until the grown price is above the last, then down by 0.00001 until it is below.
namespace stepped {

float GrownPrice(float first, float g, float weeks) {
  const float growth = Store(Power(1.0L + g, weeks));
  return Store(static_cast<long double>(first) * growth);
}

float Stepped(float g, float step) {
  const float next = Store(static_cast<long double>(g) + step);
  if (next == g) RaiseError(kErrOverflow);
  return next;
}

float WeeklyRate(float first, float last, float weeks) {
  float g = 0.001f;
  while (!(GrownPrice(first, g, weeks) > last)) {
    g = Stepped(g, 0.001f);
    if (Store(static_cast<long double>(g) - 0.00001f) == g) RaiseError(kErrOverflow);
  }
  while (!(GrownPrice(first, g, weeks) < last)) {
    if (g < -1) RaiseError(kErrOverflow);
    g = Stepped(g, -0.00001f);
  }
  return g;
}

}  // namespace stepped

// What a search gives, bit for bit: the three rates, or the error code.
struct Outcome {
  std::uint32_t weekly = 0, weeklyPercent = 0, annualPercent = 0;
  int error = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  if (o.error) return out << "error " << o.error;
  return out << std::bit_cast<float>(o.weekly) << " " << std::bit_cast<float>(o.weeklyPercent) << " "
             << std::bit_cast<float>(o.annualPercent);
}

template <class Search>
Outcome OutcomeOf(const Search& search) {
  try {
    const GrowthRates r = search();
    return {std::bit_cast<std::uint32_t>(r.weekly), std::bit_cast<std::uint32_t>(r.weeklyPercent),
            std::bit_cast<std::uint32_t>(r.annualPercent), 0};
  } catch (const BasicError& e) {
    return {0, 0, 0, e.code()};
  }
}

Outcome SteppedOutcome(float first, float last, float weeks) {
  return OutcomeOf([&] {
    const float g = stepped::WeeklyRate(first, last, weeks);
    GrowthRates r;
    r.weekly = g;
    r.weeklyPercent = Store(static_cast<long double>(g) * 100);
    r.annualPercent = Store((Power(1.0L + g, 52.0L) - 1) * 100);
    return r;
  });
}

void ExpectAsStepped(float first, float last, float weeks) {
  EXPECT_EQ(OutcomeOf([&] { return SearchGrowthRate(first, last, weeks); }), SteppedOutcome(first, last, weeks))
      << "first " << first << " last " << last << " weeks " << weeks;
}

// The last price that a weekly rate makes of the first price, held in a single.
float LastPriceAt(float first, double rate, float weeks) {
  const double last = static_cast<double>(first) * std::pow(1 + rate, static_cast<double>(weeks));
  return static_cast<float>(std::fmin(last, std::numeric_limits<float>::max()));
}

TEST(GrowthRateSearch, FindsWhatTheSteppedSearchFindsBitForBit) {
  const float firsts[] = {0.37f, 20.01f, 9999.5f};
  const float weeks[] = {1, 1.5f, 2, 13, 39, 52, 103.5f, 104};
  const double rates[] = {-0.03, -0.01, -0.0001, 0, 0.00001, 0.000473, 0.001, 0.0123, 0.5, 3};
  for (float first : firsts) {
    for (float w : weeks) {
      for (double rate : rates) ExpectAsStepped(first, LastPriceAt(first, rate, w), w);
    }
  }
  // A rate of about 202 a week: the walk up nearly to the top of the grid, and down from there.
  ExpectAsStepped(1, 1e30f, 13);
}

// A last price equal to the grown price at a grid value, or a hair either side of it: the walk up
// stops only above it and the walk down only below it, so these are where an off-by-one would show.
TEST(GrowthRateSearch, LastPricesOnTheGridStopWhereTheSteppedSearchStops) {
  for (float w : {1.0f, 13.0f, 52.0f, 104.0f}) {
    for (float g : {0.001f, 0.002f, 0.00047f, 0.0009f, -0.00003f, -0.02f, 0.0157f}) {
      // Grid values near g, on the walks the searches take.
      const float onGrid = stepped::WeeklyRate(20, stepped::GrownPrice(20, g, w), w);
      for (float near : {onGrid, std::nextafter(onGrid, 1.0f), std::nextafter(onGrid, -1.0f)}) {
        const float last = stepped::GrownPrice(20, near, w);
        for (float l : {last, std::nextafter(last, 0.0f), std::nextafter(last, 1e30f)}) ExpectAsStepped(20, l, w);
      }
    }
  }
}

// Where the stored power does not rise with the rate the search tests every grid value in turn, as
// the stepped search does: a window of less than a week, a negative one, and the first value of the
// walk down below -1, where an odd power turns negative and stops the walk, and where an even one
// is larger than at the value before it (1 + g is -8.8E-6 there and 1.2E-6 before it): a last price
// of that larger power stops the walk at the value before, not in an overflow.
TEST(GrowthRateSearch, OutsideTheRisingPowerEveryGridValueIsTestedInTurn) {
  float belowMinusOne = 0.001f;
  while (!(belowMinusOne < -1)) belowMinusOne = stepped::Stepped(belowMinusOne, -0.00001f);
  const struct {
    float first, last, weeks;
  } cases[] = {{20, 30, 0.5f},
               {20, 10, 0.25f},
               {20, 21, -2},
               {100, 1e-38f, 3},
               {100, 1e-38f, 5},
               {100, 1e-30f, 2.5f},
               {100, stepped::GrownPrice(100, belowMinusOne, 2), 2}};
  for (const auto& c : cases) ExpectAsStepped(c.first, c.last, c.weeks);
}

TEST(GrowthRateSearch, EndsInTheSameOverflowsAsTheSteppedSearch) {
  const float tiny = std::numeric_limits<float>::min();
  const float huge = std::numeric_limits<float>::max();
  const struct {
    float first, last, weeks;
  } cases[] = {
      {1, 300, 1},       {tiny, 1e30f, 2}, {tiny, 3e38f, 104}, {100, 1e-38f, 4},
      {huge, huge, 104}, {1, huge, 1e6f},  {3e38f, 1, 2},      {20, std::numeric_limits<float>::infinity(), 13}};
  for (const auto& c : cases) ExpectAsStepped(c.first, c.last, c.weeks);
}

// The bisection rests on the stored grown price never falling as the grid's rate rises, over the
// arithmetic this machine does: every value of the walk down from 2 to below -1, the walk up to the
// end of the grid, and the walk down from high on the grid.
TEST(GrowthRateSearch, TheStoredGrownPriceNeverFallsAsTheRateRises) {
  const auto expectRising = [](float w, float from, float step, long steps) {
    std::optional<float> before;
    float g = from;
    for (long i = 0; i < steps && g >= -1 && g < 256; ++i) {
      float grown = 0;
      try {
        grown = stepped::GrownPrice(1, g, w);
      } catch (const BasicError&) {
        return;  // beyond the range of a single from here on up
      }
      if (before && (step > 0 ? grown < *before : grown > *before)) {
        ADD_FAILURE() << "weeks " << w << " rate " << g;
        return;
      }
      before = grown;
      g = Store(static_cast<long double>(g) + step);
    }
  };
  for (float w : {1.0f, 1.5f, 13.0f, 104.0f}) {
    expectRising(w, 2, -0.00001f, 400000);
    expectRising(w, 0.001f, 0.001f, 20000);
    expectRising(w, 255.9f, -0.00001f, 300);
  }
}

}  // namespace
}  // namespace supl::stock
