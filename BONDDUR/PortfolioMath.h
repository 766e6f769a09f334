#pragma once
// The portfolio duration as pure functions: the weighted mean of the bonds' durations, the
// weights given as money values or as percentages. The spans hold bonds 1 to n in their order.
#include <span>

namespace supl {

// The sum of the values, added up one bond after another.
float TotalValue(std::span<const float> values);

// A bond's share of the total value in percent, 2 decimals; a total of 0 is a division by zero.
float ValueShareInPercent(float value, float totalValue);

// The weighted mean of the durations by percentages of 100, years, 3 decimals.
float PortfolioDurationByShares(std::span<const float> percentages, std::span<const float> durations);

// As above, but what the percentages leave of 100 (or take beyond it) counts at the duration of
// the last bond.
float PortfolioDurationByPercentages(std::span<const float> percentages, std::span<const float> durations);

}  // namespace supl
