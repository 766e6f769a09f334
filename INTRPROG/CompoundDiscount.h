#pragma once
// Programs 2, 3 and 4: compounding a single value, discounting a single value, discounting a
// series of yields.
#include <string>

#include "INTRPROG/CompoundingFormulas.h"

namespace supl {

struct Session;

// The values of the three programs, zero on entry into the interest rate programs and kept from
// one run to the next.
struct CompoundDiscountValues {
  float nominalRate = 0;  // percent per year, all three programs
  // Compounding a single value.
  float principal = 0;
  float rateFraction = 0;
  float compoundingsPerYear = 0;
  float years = 0;
  float days = 0;
  float periods = 0;
  float compoundedValue = 0;
  // Discounting: the frequency chosen.
  std::string periodName;
  float periodFactor = 0;
  // Discounting a single value.
  float valueToDiscount = 0;
  float numberOfPeriods = 0;
  float discountedValue = 0;
  // Discounting a series of yields.
  float initialInvestment = 0;
  float entryNumber = 0;
  float yield = 0;
  YieldSeriesTotals series;
};

[[noreturn]] void CompoundSingleValue(Session& s);
[[noreturn]] void DiscountSingleValue(Session& s);
[[noreturn]] void DiscountSeries(Session& s);

}  // namespace supl
