/*
 * Turns bond weights into one weighted duration: money values first become a total and then a
 * share each, typed percentages are used directly, and the running sums are stored as singles
 * after every addition.
 */
#include "BONDDUR/PortfolioMath.h"

#include <cstddef>

#include "console/numbers/Arithmetic.h"

namespace supl {

namespace {

// Each bond's share of the duration added in turn, as the running total is stored.
float WeightedSum(std::span<const float> percentages, std::span<const float> durations) {
  float total = 0;
  for (std::size_t k = 0; k < percentages.size(); ++k) {
    total = Store(total + static_cast<long double>(percentages[k]) * durations[k] / 100.0L);
  }
  return total;
}

float RoundedYears(float duration) { return Store(RoundTo(duration, 3)); }

}  // namespace

float TotalValue(std::span<const float> values) {
  float total = 0;
  for (const float value : values) total = Store(static_cast<long double>(total) + value);
  return total;
}

float ValueShareInPercent(float value, float totalValue) {
  const float fraction = Store(Divide(value, totalValue));
  // Four decimals of the fraction are two of the percentage: 1 / 3 becomes 0.3333 and then 33.33.
  const float rounded = Store(RoundTo(fraction, 4));
  return Store(rounded * 100.0L);
}

float PortfolioDurationByShares(std::span<const float> percentages, std::span<const float> durations) {
  return RoundedYears(WeightedSum(percentages, durations));
}

float PortfolioDurationByPercentages(std::span<const float> percentages, std::span<const float> durations) {
  float typedSum = 0;
  for (const float percentage : percentages) typedSum = Store(static_cast<long double>(typedSum) + percentage);
  const float total = WeightedSum(percentages, durations);
  // With 60 and 30 percent at 5 and 10 years the sum is 6, and the missing 10 percent at the last
  // bond's 10 years makes it 7. Percentages above 100 make the added part negative. There must be
  // at least one bond for back().
  const float completed = Store(total + (100.0L - typedSum) * durations.back() / 100.0L);
  return RoundedYears(completed);
}

}  // namespace supl
