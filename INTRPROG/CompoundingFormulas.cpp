#include "INTRPROG/CompoundingFormulas.h"

#include <cmath>

#include "console/base/Errors.h"
#include "console/numbers/Arithmetic.h"

namespace supl {

namespace {
constexpr long double kDaysInYear = 365;

// A power the formula divides by. Beyond the range of the intermediate results it is an overflow:
// dividing by it would quietly give 0, a present value of nothing or a withdrawal of the bare
// period rate.
long double DivisorPower(long double base, long double exponent) {
  const long double power = Power(base, exponent);
  if (std::isinf(power)) RaiseError(kErrOverflow);
  return power;
}
}  // namespace

float RateFraction(float nominalRate) { return Store(nominalRate / 100.0L); }

float YearsWithDays(float years, float days) { return Store(days / kDaysInYear + years); }

float CompoundingPeriods(float compoundingsPerYear, float years) {
  return Store(static_cast<long double>(compoundingsPerYear) * years);
}

SingleCompounding CompoundSingle(float principal, float rateFraction, float compoundingsPerYear, float years,
                                 float days) {
  SingleCompounding c;
  c.years = YearsWithDays(years, days);
  c.periods = CompoundingPeriods(compoundingsPerYear, c.years);
  c.factor = Store(Power(Divide(rateFraction, compoundingsPerYear) + 1, c.periods));
  c.compoundedValue = Store(static_cast<long double>(principal) * c.factor);
  return c;
}

float PeriodFactor(float nominalRate, long double divisor) { return Store(1 + nominalRate / divisor); }

long double PresentValue(long double value, float periodFactor, long double periods) {
  return Divide(value, DivisorPower(periodFactor, periods));
}

void AddYield(YieldSeriesTotals& totals, float yield, int entryNumber, float periodFactor, float initialInvestment) {
  totals.totalIncome = Store(static_cast<long double>(totals.totalIncome) + yield);
  totals.discountedIncome = Store(totals.discountedIncome + PresentValue(yield, periodFactor, entryNumber));
  totals.discountedPrincipal = Store(PresentValue(initialInvestment, periodFactor, entryNumber));
}

float TotalPresentValue(const YieldSeriesTotals& totals) {
  return Store(static_cast<long double>(totals.discountedPrincipal) + totals.discountedIncome);
}

float WithdrawalPeriodRate(float nominalRate, float withdrawalsPerYear) {
  return Store(Divide(nominalRate, static_cast<long double>(withdrawalsPerYear) * 100));
}

float UniformWithdrawal(float initialInvestment, float periodRate, float withdrawalsPerYear, float years) {
  const long double withdrawals = static_cast<long double>(withdrawalsPerYear) * years;
  const long double growth = DivisorPower(static_cast<long double>(periodRate) + 1, withdrawals);
  return Store((Divide(periodRate, growth - 1) + periodRate) * initialInvestment);
}

float RoundedToCents(float amount) { return Store(RoundTo(amount, 2)); }

AdderCompounding CompoundWithAnnualAdders(float principal, float adder, float rateFraction, float compoundingsPerYear,
                                          float years) {
  AdderCompounding a;
  a.balance = principal;
  const long double wholeYears = std::floor(static_cast<long double>(years));
  if (wholeYears < 1) {
    a.compoundedValue = principal;
    a.totalInvestment = principal;
    return a;
  }
  if (wholeYears > kMostAdderYears) RaiseError(kErrOverflow);
  // The growth of a year is the same every year. Once a year leaves the stored balance as it was,
  // every later year does the same, so the remaining years change nothing and are skipped.
  const float growth = Store(Power(Divide(rateFraction, compoundingsPerYear) + 1, compoundingsPerYear));
  for (long double year = 1; year <= wholeYears; ++year) {
    const float before = a.balance;
    a.compoundedValue = Store(static_cast<long double>(a.balance) * growth);
    a.balance = Store(static_cast<long double>(a.compoundedValue) + adder);
    if (a.balance == before) break;
  }
  a.totalInvestment = Store((wholeYears - 1) * adder + principal);
  return a;
}

}  // namespace supl
