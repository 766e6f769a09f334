#include "BONDDUR/BondMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/numbers/Arithmetic.h"

namespace supl {

namespace {

constexpr long double kPar = 1000.0L;

// Whole half-years beyond this can no longer be counted one by one in single precision.
constexpr std::int64_t kCountablePeriods = std::int64_t{1} << 24;

// Half the usual approximation: the annual coupon plus the yearly share of the discount, over the
// mean of price and par.
float StartingYield(const SemiAnnualBond& b) {
  const long double yearlyDiscount = Divide(kPar - b.dollarPrice, b.term);
  return Store(Divide(yearlyDiscount + 2.0L * b.coupon, 2.0L * b.dollarPrice + 2.0L * kPar) * 2.0L);
}

// The share of the discount (or premium) that one half-year pays off at the yield y0. At a yield of
// exactly 0 the formula is 0 / 0 (the bond whose payments add up to its price); there its limit,
// an equal share of every half-year, is the answer.
long double DiscountPerHalfYear(const SemiAnnualBond& b, float y0) {
  if (y0 == 0) return Divide(b.dollarPrice - kPar, b.periods);
  const long double growth = Power(1.0L + y0, b.periods) - 1.0L;
  return Divide(b.dollarPrice - kPar, growth) * y0;
}

float YieldStep(const SemiAnnualBond& b, float y0) {
  return Store(Divide(b.coupon - DiscountPerHalfYear(b, y0), b.dollarPrice));
}

// The two yields agree to the fifth decimal of a percent, compared as stored singles.
bool Settled(float y1, float y0) {
  const float scaled1 = Store(y1 * 100000.0L);
  const float scaled0 = Store(y0 * 100000.0L);
  return std::fabs(static_cast<long double>(scaled1) - scaled0) <= 0.001L;
}

// A step's yield and the mean that the next step would start from are equal or next to each other
// as singles (at most one unit of the last place apart).
bool AtRestAsFarAsSinglesAllow(float yield, float nextStart) {
  const long double scale =
      std::max(std::fabs(static_cast<long double>(yield)), std::fabs(static_cast<long double>(nextStart)));
  return std::fabs(static_cast<long double>(yield) - nextStart) <= scale * std::numeric_limits<float>::epsilon();
}

// The coupons discounted at the new rate, where v is the discount of the whole term. At a rate of 0
// the annuity is 0 / 0; its limit is the coupons' sum.
long double CouponsValue(const SemiAnnualBond& bond, float newRate, float v) {
  if (newRate == 0) return static_cast<long double>(bond.coupon) * bond.periods;
  return Divide((1.0L - v) * bond.coupon, newRate) * 200.0L;
}

}  // namespace

SemiAnnualBond ToSemiAnnualBond(float couponRate, float term, float price) {
  return {term, Store(couponRate * 5.0L), Store(term * 2.0L), Store(price * 10.0L)};
}

YieldSearch FindSemiAnnualYield(const SemiAnnualBond& bond, int stepLimit) {
  float y0 = StartingYield(bond);
  float y1 = y0;
  for (int step = 1; step <= stepLimit; ++step) {
    y1 = YieldStep(bond, y0);
    if (Settled(y1, y0)) return {true, y1, step};
    y0 = Store((static_cast<long double>(y1) + y0) / 2.0L);
  }
  // At high yields the test asks for more than a single can hold: the search comes to rest with
  // the last two yields a unit or three of the last place apart for good, and their mean next to
  // the last. That yield is as exact as singles allow. A search that still swings wider has no
  // yield.
  if (AtRestAsFarAsSinglesAllow(y1, y0)) return {true, y1, stepLimit};
  return {false, 0, stepLimit};
}

float YieldToMaturityPercent(float semiAnnualYield) { return Store(RoundTo(semiAnnualYield * 200.0L, 2)); }

float DurationYears(const SemiAnnualBond& bond, float semiAnnualYield, WorkPacer pacer) {
  const float couponYield = Store(Divide(bond.coupon, bond.dollarPrice));
  const float v = Store(1.0L + semiAnnualYield);
  const long double discount = Divide(1.0L, v);
  float halfYears = 0;
  long double previousTerm = 0;
  for (std::int64_t t = 1; static_cast<long double>(t) <= bond.periods; ++t) {
    if (t > kCountablePeriods) RaiseError(kErrOverflow);
    pacer.round();
    const long double term = static_cast<long double>(t) * couponYield * Power(discount, static_cast<long double>(t));
    const float sum = Store(halfYears + term);
    // Past their peak the terms only fall; once one is lost in the rounding, so is every later one.
    if (sum == halfYears && term > 0 && term < previousTerm) break;
    halfYears = sum;
    previousTerm = term;
  }
  const long double repayment =
      Divide(static_cast<long double>(bond.periods) * kPar, bond.dollarPrice * Power(v, bond.periods));
  halfYears = Store(halfYears + repayment);
  return Store(RoundTo(halfYears * 0.5L, 2));
}

float RepricedDollarPrice(const SemiAnnualBond& bond, float newRate) {
  const float r = Store(newRate / 200.0L);
  const float v = Store(Power(1.0L + r, -static_cast<long double>(bond.periods)));
  const float price = Store(CouponsValue(bond, newRate, v) + v * kPar);
  return Store(RoundTo(price, 2));
}

}  // namespace supl
