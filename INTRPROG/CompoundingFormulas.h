#pragma once
// The arithmetic of compounding, discounting, uniform withdrawals and annual adders. Each function
// stores (rounds to single precision) exactly the values the programs keep between steps; the last
// digit of many results depends on that.
#include "INTRPROG/InterestState.h"

namespace supl {

// A percentage as typed, as a fraction: nominal rate / 100, stored.
float RateFraction(float nominalRate);

// Typed years plus additional days (a day is 1/365 of a year), stored.
float YearsWithDays(float years, float days);

// Compoundings a year x years, stored.
float CompoundingPeriods(float compoundingsPerYear, float years);

// Compounding a single value: the typed years and days, the compoundings a year and the values kept.
struct SingleCompounding {
  float years = 0;    // typed years + days / 365
  float periods = 0;  // compoundings a year x years
  float factor = 0;   // (rate fraction / compoundings + 1) ^ periods
  float compoundedValue = 0;
};
SingleCompounding CompoundSingle(float principal, float rateFraction, float compoundingsPerYear, float years,
                                 float days);

// 1 + nominal rate / divisor, stored: the growth of one discounting period.
float PeriodFactor(float nominalRate, long double divisor);

// value / period factor ^ periods, not yet stored: callers fold it into their own formula.
long double PresentValue(long double value, float periodFactor, long double periods);

// Adds the yield of period `entryNumber` and discounts the initial investment over it.
void AddYield(YieldSeriesTotals& totals, float yield, int entryNumber, float periodFactor, float initialInvestment);
// Discounted principal + discounted income, as the single written into the report.
float TotalPresentValue(const YieldSeriesTotals& totals);

// nominal rate / (withdrawals a year x 100), stored.
float WithdrawalPeriodRate(float nominalRate, float withdrawalsPerYear);
// The level withdrawal that uses up the initial investment over withdrawals a year x years.
float UniformWithdrawal(float initialInvestment, float periodRate, float withdrawalsPerYear, float years);
// An amount rounded to cents, as the single handed to a picture.
float RoundedToCents(float amount);

// Compounding year by year with the same adder put in at every year end.
struct AdderCompounding {
  float balance = 0;          // after the last year's adder
  float compoundedValue = 0;  // the last year's compounded balance, before its adder
  float totalInvestment = 0;  // principal + adder x (whole years - 1)
};
// The most years compounded one by one: beyond it a single year counter no longer counts one year
// at a time, and the run ends in error 6 (overflow).
inline constexpr long double kMostAdderYears = 16777216.0L;  // 2^24
// Fewer than one whole year compounds nothing: the principal comes back as its own value and as the
// total investment, no adder having been put in.
AdderCompounding CompoundWithAnnualAdders(float principal, float adder, float rateFraction, float compoundingsPerYear,
                                          float years);

}  // namespace supl
