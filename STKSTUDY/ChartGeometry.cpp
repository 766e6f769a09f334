#include "STKSTUDY/ChartGeometry.h"

#include <algorithm>
#include <cmath>

#include "console/base/Errors.h"
#include "console/graphics/Graphics.h"
#include "console/numbers/Arithmetic.h"
#include "STKSTUDY/RunningAverage.h"

namespace supl::stock {

namespace {

// The farthest price of the window lies this many pixels from the average line.
constexpr long double kHalfHeight = 56;
// A range below this is doubled, so that a quiet stock uses only half the height.
constexpr float kSmallRange = 10;
// The weeks share this many pixels of width.
constexpr long double kChartWidth = 600;

constexpr float kWeeksWithLabelEverySecond = 39;  // up to and including
constexpr float kWeeksWithLabelEveryTenth = 91;   // from here on
constexpr int kEverySecondWeek = 2;
constexpr int kEveryFifthWeek = 5;
constexpr int kEveryTenthWeek = 10;

float Range(float high, float low, float average) {
  const float above = Store(static_cast<long double>(high) - average);
  const float below = Store(static_cast<long double>(average) - low);
  const float range = above >= below ? above : below;
  return range < kSmallRange ? Store(static_cast<long double>(range) * 2) : range;
}

}  // namespace

ChartMeasure MeasureChart(std::span<const PriceRecord> weeks, float weeksToChart) {
  const long n = static_cast<long>(weeks.size());
  if (!(weeksToChart >= 1) || weeksToChart > static_cast<float>(n)) RaiseError(kErrIllegalFunctionCall);
  const WindowAverage window = RunningAverage(weeks, weeksToChart, kListWindow, nullptr);

  ChartMeasure chart;
  chart.weeksToChart = weeksToChart;
  chart.weeksDrawn = static_cast<long>(std::floor(weeksToChart));
  chart.firstRecord = n - chart.weeksDrawn + 1;
  chart.average = window.average;
  chart.last = window.last;
  // The low starts from the window's first price, like the high, so that a stock priced above any
  // fixed starting value still shows its own low.
  const std::span<const PriceRecord> measured = weeks.subspan(static_cast<std::size_t>(window.firstRecord - 1));
  chart.high = chart.low = measured.front().price;
  for (const PriceRecord& week : measured) {
    chart.high = std::max(chart.high, week.price);
    chart.low = std::min(chart.low, week.price);
  }
  chart.range = Range(chart.high, chart.low, chart.average);
  chart.scale = Store(Divide(kHalfHeight, chart.range));
  chart.step = static_cast<int>(std::floor(kChartWidth / weeksToChart));
  return chart;
}

double WeekX(const ChartMeasure& chart, double week) { return chart.step * week + kAxisX; }

long double PriceY(const ChartMeasure& chart, long double price) {
  return kAverageLineY - (price - chart.average) * chart.scale;
}

float StoredPriceY(const ChartMeasure& chart, float price) { return Store(PriceY(chart, price)); }

bool InGraphicRange(float y) { return y >= kHighestPlotY && y <= kLowestPlotY; }

int WeekLabelInterval(float weeksToChart) {
  if (weeksToChart <= kWeeksWithLabelEverySecond) return kEverySecondWeek;
  if (weeksToChart < kWeeksWithLabelEveryTenth) return kEveryFifthWeek;
  return kEveryTenthWeek;
}

bool IsLabelledWeek(float weeksToChart, long week) { return week % WeekLabelInterval(weeksToChart) == 0; }

int WeekLabelColumn(double x) { return static_cast<int>(std::nearbyint(x / graphics::kCellSize)); }

bool HasRunningAverage(long records, float weeksToChart) {
  return static_cast<long double>(records) >= 2.0L * weeksToChart - 1;
}

std::vector<ChartPoint> RunningAveragePoints(std::span<const PriceRecord> weeks, const ChartMeasure& chart) {
  std::vector<ChartPoint> points;
  points.reserve(static_cast<std::size_t>(chart.weeksDrawn));
  for (long k = 1; k <= chart.weeksDrawn; ++k) {
    const long lastRecord = chart.firstRecord + k - 1;
    const float average =
        RunningAverage(weeks.first(static_cast<std::size_t>(lastRecord)), chart.weeksToChart, kListWindow, nullptr)
            .average;
    points.push_back({WeekX(chart, static_cast<double>(k)), static_cast<double>(PriceY(chart, average))});
  }
  return points;
}

float PercentFrom(float value, float base) { return Store((Divide(value, base) - 1) * 100); }

}  // namespace supl::stock
