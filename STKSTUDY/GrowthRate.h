#pragma once
// The growth-rate search: the weekly compounded rate that takes the first price of a window to its
// last price over the window's weeks, found on a grid of 0.001 upwards and then 0.00001 downwards,
// and the annualized rate it makes. The view and the summary report share it.

namespace supl::stock {

struct GrowthRates {
  float weekly = 0;         // g, a fraction per week
  float weeklyPercent = 0;  // g x 100
  float annualPercent = 0;  // ((1 + g)^52 - 1) x 100
};

// A rate exists only between two prices above zero; for any other pair the search would never
// end, so the programs refuse it first.
bool HasGrowthRate(float first, float last);

// The largest grid value g with first x (1 + g)^weeks below last, every intermediate value stored
// as a single. Error 5 for prices without a rate; error 6 (overflow) when the grid runs beyond the
// range or the precision of a single, so the search ends whatever a file holds.
GrowthRates SearchGrowthRate(float first, float last, float weeks);

}  // namespace supl::stock
