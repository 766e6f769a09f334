#pragma once
// The price chart's arithmetic, apart from any screen: the window of weeks with its high, low,
// average and last price, the range and the vertical scale, where week k and price q fall on the
// 640 by 200 picture, which weeks get a label and in which text column, and the points of the
// running average.
//
// Week k (from 1) stands at x(k) = step * k + 10 with step = floor(600 / W); a price q at
// y(q) = 80 - (q - average) * scale, so the average lies on y = 80 and the farthest price of the
// window 56 pixels above or below it (28 when a range below 10 was doubled).
#include <cstdint>
#include <span>
#include <vector>

#include "STKSTUDY/StockFiles.h"

namespace supl::stock {

// Fewer weeks than this are not charted, nor a file of fewer records.
inline constexpr float kFewestChartWeeks = 10;
inline constexpr long kFewestChartRecords = 11;

inline constexpr int kAverageLineY = 80;
// The axes: the vertical one on x = 10 from y = 10 down to 160, the horizontal one on y = 160 out
// to x = 620.
inline constexpr int kAxisX = 10;
inline constexpr int kAxisTopY = 10;
inline constexpr int kAxisY = 160;
inline constexpr int kAxisRightX = 620;
// A price line point must lie in 1 <= y <= 160.
inline constexpr int kHighestPlotY = 1;
inline constexpr int kLowestPlotY = kAxisY;
// The running average is dotted: one pixel set, three clear.
inline constexpr std::uint16_t kRunningAverageStyle = 0x8888;

// What the window of the chart measures. Prices and the values made of them are singles.
struct ChartMeasure {
  float weeksToChart = 0;  // W as typed
  long weeksDrawn = 0;     // the whole weeks of W: the chart's weeks k = 1 ... weeksDrawn
  long firstRecord = 0;    // the record number of week 1 (records from 1)
  float high = 0;
  float low = 0;
  float average = 0;  // the sum of the window's prices divided by W
  float last = 0;     // the price of the newest week
  float range = 0;    // R: the larger distance of high or low from the average, doubled below 10
  float scale = 0;    // S = 56 / R, pixels per unit of price
  int step = 0;       // floor(600 / W), pixels between two weeks
};

// The newest W weeks of the file (10 <= W <= the number of weeks): their high, low, average and
// last price, the range and the scale. The window starts at week n - W + 1 rounded to the nearest,
// halves to even, and a fractional W that leaves fewer than W weeks in it widens it at its front,
// as the view's running average does; the weeks drawn are the newest whole weeks of W. A window of
// equal prices has no range: error 11 (division by zero).
ChartMeasure MeasureChart(std::span<const PriceRecord> weeks, float weeksToChart);

// x(k) for week k; a fractional k (the average line ends at x(W)) gives a fractional x.
double WeekX(const ChartMeasure& chart, double week);
// y(q), as precisely as it is computed (the running average's points).
long double PriceY(const ChartMeasure& chart, long double price);
// y(q) as the price line stores it: a single.
float StoredPriceY(const ChartMeasure& chart, float price);
// Whether a price line point lies on the chart (1 <= y <= 160).
bool InGraphicRange(float y);

// Every 2nd week is labelled up to 39 weeks, every 5th below 91, every 10th from 91 on.
int WeekLabelInterval(float weeksToChart);
bool IsLabelledWeek(float weeksToChart, long week);
// The text column of the label of a week at x: x / 8 rounded to the nearest, halves to even.
int WeekLabelColumn(double x);

// The running average needs W - 1 weeks before the window: n >= 2W - 1.
bool HasRunningAverage(long records, float weeksToChart);

struct ChartPoint {
  double x = 0;
  double y = 0;
};

// For each chart week k the running average of the W weeks ending with it, at (x(k), y(ra(k))).
// Its points are not held to the chart: what falls outside the picture is clipped when drawn.
std::vector<ChartPoint> RunningAveragePoints(std::span<const PriceRecord> weeks, const ChartMeasure& chart);

// (value / base - 1) x 100 as a single: how far the last price lies from the average or the high.
// Error 11 for a base of 0.
float PercentFrom(float value, float base);

}  // namespace supl::stock
