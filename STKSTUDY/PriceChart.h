#pragma once
// Stock timer menu choice 6, and choice 2 of the view and of its rate of increase: the last W
// weekly prices of a stock drawn as a line in the graphics mode, with the horizontal line of their
// average, their W-week running average dotted where the file holds enough weeks before them, and
// the high, low, average and last price with two percentages beside it. Every way out returns to
// text mode and restarts into the stock timer menu.

#include <span>
#include <string>
#include <string_view>

#include "STKSTUDY/ChartGeometry.h"
#include "STKSTUDY/StockFiles.h"

namespace supl {

class Console;
struct Session;

// Asks the ticker, then the number of weeks.
[[noreturn]] void PriceChart(Session& s);
// The same for the ticker already chosen (the view's): asks the number of weeks only.
[[noreturn]] void PriceChartOfTicker(Session& s);

namespace stock {

// Why a file of so many weeks cannot be charted over W weeks (None: it can).
enum class ChartRefusal { None, NoData, TooFewWeeks, MoreWeeksThanData };
ChartRefusal RefusalToChart(long records, float weeksToChart);

inline constexpr std::string_view kTooFewChartWeeks = "CAN NOT CHART LESS THAN TEN WEEKS";
inline constexpr std::string_view kTooFewChartRecords = "REQUIRES 11 WEEKS OF DATA";
inline constexpr std::string_view kWeeksOfDataExist = "WEEKS OF DATA EXISTS";  // after "ONLY" and the count

// The chart of the measured window in the graphics mode, up to its last prompt and the answer the
// console's terminal gives it; the picture is saved at that prompt for the chart picture path. False
// when a week's price lies off the chart: the drawing stops there, still in graphics mode.
bool DrawChart(Console& con, const std::string& ticker, std::span<const PriceRecord> weeks, const ChartMeasure& chart);

}  // namespace stock

}  // namespace supl
