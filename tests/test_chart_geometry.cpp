// The price chart's arithmetic: the window and its measures, where weeks and prices fall on the
// picture, the week labels and the running average's points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/base/Errors.h"
#include "STKSTUDY/ChartGeometry.h"
#include "tests/ErrorOf.h"

namespace supl::stock {
namespace {

using supl::testing::ErrorOf;

std::vector<PriceRecord> Weeks(const std::vector<float>& prices) {
  std::vector<PriceRecord> weeks;
  for (float price : prices) weeks.push_back({"01/01/91", price});
  return weeks;
}

// Weeks whose price is their record number: 1, 2, 3, ...
std::vector<PriceRecord> NumberedWeeks(long n) {
  std::vector<float> prices;
  for (long r = 1; r <= n; ++r) prices.push_back(static_cast<float>(r));
  return Weeks(prices);
}

// Ten weeks of the window after one older week far above them, which the window leaves out.
std::vector<PriceRecord> TenWeeksAfterAnOlderOne(std::vector<float> window) {
  window.insert(window.begin(), 5000);
  return Weeks(window);
}

std::vector<float> Repeated(int times, float price, std::vector<float> rest) {
  std::vector<float> prices(static_cast<std::size_t>(times), price);
  prices.insert(prices.end(), rest.begin(), rest.end());
  return prices;
}

struct ScaleCase {
  const char* name;
  std::vector<float> window;  // ten weeks
  float high, low, average, range;
  float highY, lowY;  // y of the high and of the low
};

TEST(ChartGeometry, TheRangeIsTheFartherOfHighAndLowAndPutsItFiftySixPixelsFromTheAverage) {
  const ScaleCase cases[] = {
      {"the high is farther", Repeated(9, 90, {190}), 190, 90, 100, 90, 24, 80 + 10 * 56.0f / 90},
      {"the low is farther", Repeated(9, 110, {10}), 110, 10, 100, 90, 80 - 10 * 56.0f / 90, 136},
      {"a range of 10 stays", Repeated(8, 100, {110, 90}), 110, 90, 100, 10, 24, 136},
      // Below 10 the range is doubled: the farthest price is only 28 pixels from the average.
      {"a range below 10 is doubled", Repeated(8, 100, {104, 96}), 104, 96, 100, 8, 52, 108},
  };
  for (const ScaleCase& c : cases) {
    const auto weeks = TenWeeksAfterAnOlderOne(c.window);
    const ChartMeasure chart = MeasureChart(weeks, 10);
    EXPECT_EQ(chart.high, c.high) << c.name;
    EXPECT_EQ(chart.low, c.low) << c.name;
    EXPECT_FLOAT_EQ(chart.average, c.average) << c.name;
    EXPECT_FLOAT_EQ(chart.range, c.range) << c.name;
    EXPECT_FLOAT_EQ(chart.scale, 56 / c.range) << c.name;
    EXPECT_NEAR(StoredPriceY(chart, c.high), c.highY, 1e-4) << c.name;
    EXPECT_NEAR(StoredPriceY(chart, c.low), c.lowY, 1e-4) << c.name;
    EXPECT_FLOAT_EQ(StoredPriceY(chart, c.average), 80) << c.name;
  }
}

TEST(ChartGeometry, TheWindowIsTheNewestWeeks) {
  // W = 10 of 11 records: weeks 2 ... 11, without the older week of 5000.
  const ChartMeasure ten = MeasureChart(TenWeeksAfterAnOlderOne(Repeated(9, 90, {190})), 10);
  EXPECT_EQ(ten.firstRecord, 2);
  EXPECT_EQ(ten.weeksDrawn, 10);
  EXPECT_EQ(ten.last, 190);

  // A fractional W measures the window as the view does, widened when it falls short of W, and
  // draws the newest whole weeks of it. Of 21 weeks the start 11.5 rounds to 12, which leaves 10
  // weeks; one week further back 10.5 rounds to 10.
  const ChartMeasure widened = MeasureChart(NumberedWeeks(21), 10.5f);
  EXPECT_FLOAT_EQ(widened.average, 186 / 10.5f);
  EXPECT_EQ(widened.low, 10);
  EXPECT_EQ(widened.high, 21);
  EXPECT_EQ(widened.firstRecord, 12);
  EXPECT_EQ(widened.weeksDrawn, 10);
  const ChartMeasure notWidened = MeasureChart(NumberedWeeks(20), 10.5f);  // start 10.5 rounds to 10
  EXPECT_EQ(notWidened.low, 10);
  EXPECT_FLOAT_EQ(notWidened.average, 165 / 10.5f);
}

TEST(ChartGeometry, AStockPricedAboveTenThousandShowsItsOwnLow) {
  const ChartMeasure chart = MeasureChart(Weeks(Repeated(10, 20000, {25000})), 10);
  EXPECT_EQ(chart.low, 20000);
  EXPECT_EQ(chart.high, 25000);
}

TEST(ChartGeometry, AFlatWindowHasNoRangeToScale) {
  const auto flat = Weeks(Repeated(5, 50, std::vector<float>(10, 12)));  // only the window is flat
  EXPECT_EQ(ErrorOf([&] { MeasureChart(flat, 10); }), kErrDivisionByZero);
  EXPECT_EQ(ErrorOf([&] { MeasureChart(flat, 11); }), 0);
}

TEST(ChartGeometry, WeeksStandAStepApartFromXTen) {
  struct Case {
    float weeks;
    int step;
    std::vector<double> xs;  // x(1), x(2), x(W)
  };
  const Case cases[] = {
      {10, 60, {70, 130, 610}}, {13, 46, {56, 102, 608}}, {39, 15, {25, 40, 595}},
      {91, 6, {16, 22, 556}},   {104, 5, {15, 20, 530}},  {10.5f, 57, {67, 124, 608.5}},
  };
  for (const Case& c : cases) {
    const ChartMeasure chart = MeasureChart(NumberedWeeks(104), c.weeks);
    EXPECT_EQ(chart.step, c.step) << c.weeks;
    EXPECT_EQ(WeekX(chart, 1), c.xs[0]) << c.weeks;
    EXPECT_EQ(WeekX(chart, 2), c.xs[1]) << c.weeks;
    EXPECT_EQ(WeekX(chart, c.weeks), c.xs[2]) << c.weeks;
  }
}

TEST(ChartGeometry, LabelsEverySecondFifthOrTenthWeekInTheColumnOfItsX) {
  EXPECT_EQ(WeekLabelInterval(10), 2);
  EXPECT_EQ(WeekLabelInterval(39), 2);
  EXPECT_EQ(WeekLabelInterval(39.5f), 5);
  EXPECT_EQ(WeekLabelInterval(90.9f), 5);
  EXPECT_EQ(WeekLabelInterval(91), 10);
  EXPECT_EQ(WeekLabelInterval(104), 10);

  struct Case {
    float weeks;
    std::vector<long> labelled;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {13, {2, 4, 6, 8, 10, 12}, {13, 24, 36, 47, 59, 70}},
      // x / 8 of 60 is 7.5 and of 260 is 32.5: halves go to the even column, up or down.
      {104, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {8, 14, 20, 26, 32, 39, 45, 51, 58, 64}},
      {40, {5, 10, 15, 20, 25, 30, 35, 40}, {11, 20, 29, 39, 48, 58, 67, 76}},
  };
  for (const Case& c : cases) {
    const ChartMeasure chart = MeasureChart(NumberedWeeks(104), c.weeks);
    std::vector<long> labelled;
    std::vector<int> columns;
    for (long k = 1; k <= chart.weeksDrawn; ++k) {
      if (!IsLabelledWeek(c.weeks, k)) continue;
      labelled.push_back(k);
      columns.push_back(WeekLabelColumn(WeekX(chart, static_cast<double>(k))));
    }
    EXPECT_EQ(labelled, c.labelled) << c.weeks;
    EXPECT_EQ(columns, c.columns) << c.weeks;
  }
}

TEST(ChartGeometry, TheRunningAverageNeedsWMinusOneWeeksBeforeTheWindow) {
  EXPECT_FALSE(HasRunningAverage(18, 10));
  EXPECT_TRUE(HasRunningAverage(19, 10));
  EXPECT_FALSE(HasRunningAverage(24, 13));
  EXPECT_TRUE(HasRunningAverage(25, 13));
  EXPECT_FALSE(HasRunningAverage(104, 104));
}

TEST(ChartGeometry, TheRunningAverageOfEachWeekIsThatOfTheWWeeksEndingWithIt) {
  // Records 1 ... 30 priced by their number, W = 10: week k is record 20 + k, and the ten weeks
  // ending with it average k + 15.5. The window averages 25.5 with a range of 4.5, doubled to 9.
  const auto weeks = NumberedWeeks(30);
  const ChartMeasure chart = MeasureChart(weeks, 10);
  const std::vector<ChartPoint> points = RunningAveragePoints(weeks, chart);
  ASSERT_EQ(points.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(points[static_cast<std::size_t>(k - 1)].x, 60 * k + 10) << k;
    EXPECT_NEAR(points[static_cast<std::size_t>(k - 1)].y, 80 - (k - 10) * 56.0 / 9, 1e-4) << k;
  }
}

TEST(ChartGeometry, PointsOfThePriceLineLieBetweenYOneAndOneHundredSixty) {
  EXPECT_TRUE(InGraphicRange(1));
  EXPECT_TRUE(InGraphicRange(160));
  EXPECT_FALSE(InGraphicRange(0.99f));
  EXPECT_FALSE(InGraphicRange(160.01f));
}

TEST(ChartGeometry, PercentagesOfTheLastPriceFromABase) {
  EXPECT_EQ(PercentFrom(120, 120), 0);
  EXPECT_FLOAT_EQ(PercentFrom(100, 120), -100.0f / 6);
  EXPECT_FLOAT_EQ(PercentFrom(110, 100), 10);
  EXPECT_EQ(ErrorOf([] { PercentFrom(10, 0); }), kErrDivisionByZero);
}

}  // namespace
}  // namespace supl::stock
