#pragma once
// The arithmetic of the bond programs as pure functions: yield to maturity by iteration, the
// Macaulay duration, and the price at another interest rate. Coupons are paid twice a year on a
// $1000 bond. Every value handed from one step to the next is a single; each formula is worked
// out in long double. At a yield or a new rate of exactly 0 a formula takes its limit there;
// otherwise division by zero and overflow raise their errors.
#include "console/base/WorkPacer.h"

namespace supl {

// A bond in half-years and dollars.
struct SemiAnnualBond {
  float term = 0;         // N, years to maturity
  float coupon = 0;       // c, dollars paid every half-year
  float periods = 0;      // m, half-years to maturity (may be fractional)
  float dollarPrice = 0;  // p, price of the $1000 bond
};

// From the coupon rate in percent per year, the years to maturity and the price in percent of par.
SemiAnnualBond ToSemiAnnualBond(float couponRate, float term, float price);

// The iteration by itself has no end when single precision cannot settle it (short bonds far from
// par); this many steps is far beyond what any settling bond needs.
inline constexpr int kYieldStepLimit = 1000;

struct YieldSearch {
  bool found = false;
  float semiAnnualYield = 0;  // per half-year, as a fraction; valid when found
  int steps = 0;              // steps taken
};

YieldSearch FindSemiAnnualYield(const SemiAnnualBond& bond, int stepLimit = kYieldStepLimit);

// Percent per year, 2 decimals, halves rounded up.
float YieldToMaturityPercent(float semiAnnualYield);

// In years, 2 decimals. With fractional periods the coupon terms stop at the last whole
// half-year while the repayment of par is discounted over the periods themselves. Millions of
// half-years compute for seconds, at the pacer's boundaries.
float DurationYears(const SemiAnnualBond& bond, float semiAnnualYield, WorkPacer pacer = {});

// The price of the $1000 bond, in cents, at a new rate in percent per year.
float RepricedDollarPrice(const SemiAnnualBond& bond, float newRate);

}  // namespace supl
