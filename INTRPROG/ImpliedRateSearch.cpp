/*
 * Finds a rate per period by trial, a coarse climb past the target and then a fine descent, and
 * converts such a rate to a yearly percentage.
 */
#include "INTRPROG/ImpliedRateSearch.h"

#include "console/numbers/Arithmetic.h"

namespace supl {

namespace {

constexpr float kFirstRate = 0.001f;
constexpr float kUpwardStep = 0.001f;
constexpr float kDownwardStep = 0.00001f;

float GrownValue(float principal, float periodRate, float periods) {
  return Store(principal * Power(static_cast<long double>(periodRate) + 1, periods));
}

}  // namespace

std::optional<float> FindPeriodRate(float principal, float compoundedAmount, float periods) {
  long steps = 0;
  float rate = kFirstRate;
  while (GrownValue(principal, rate, periods) <= compoundedAmount) {
    if (++steps > kMostRateSearchSteps) return std::nullopt;
    rate = Store(static_cast<long double>(rate) + kUpwardStep);
  }
  // Both loops share one step count. A climb overshoots by at most about 0.001, so this descent
  // normally takes around 100 steps.
  while (GrownValue(principal, rate, periods) >= compoundedAmount) {
    if (++steps > kMostRateSearchSteps) return std::nullopt;
    rate = Store(static_cast<long double>(rate) - kDownwardStep);
  }
  return rate;
}

// A period rate of 0.01 compounded 12 times gives 1.01 ^ 12 - 1, about 12.68 percent.
float YearlyRate(float periodRate, float compoundingsPerYear) {
  return Store((Power(static_cast<long double>(periodRate) + 1, compoundingsPerYear) - 1) * 100);
}

}  // namespace supl
