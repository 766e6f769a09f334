#pragma once
// The rate per compounding period at which a principal grows to a given amount, found by steps.
#include <optional>

namespace supl {

// The search gives up after this many steps (one power each): enough to climb to a rate of about
// 260 per period (26,000 %). Above about 256 a downward step of 0.00001 no longer changes a single,
// so the search could never end there.
inline constexpr long kMostRateSearchSteps = 260'000;

// Climbs from 0.001 in steps of 0.001 until the principal grown over the periods is above the
// amount, then goes down in steps of 0.00001 to the first rate at which it is below the amount.
// Both the rate and the grown value are stored singles at every step. Empty when the step bound
// is reached first.
std::optional<float> FindPeriodRate(float principal, float compoundedAmount, float periods);

// The yearly rate in percent of a rate per period compounded the given times a year.
float YearlyRate(float periodRate, float compoundingsPerYear);

}  // namespace supl
