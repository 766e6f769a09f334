#pragma once
// Stock timer menu choice 6, and choice 2 of the view and of its rate of increase: the last W
// weekly prices of a stock drawn as a line in the graphics mode, with the horizontal line of their
// average, their W-week running average dotted where the file holds enough weeks before them, and
// the high, low, average and last price with two percentages beside it. Every way out returns to
// text mode and restarts into the stock timer menu.

namespace supl {

struct Session;

// Asks the ticker, then the number of weeks.
[[noreturn]] void PriceChart(Session& s);
// The same for the ticker already chosen (the view's): asks the number of weeks only.
[[noreturn]] void PriceChartOfTicker(Session& s);

}  // namespace supl
