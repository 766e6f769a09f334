#include "STKSTUDY/GrowthRate.h"

#include "console/Arithmetic.h"
#include "console/Errors.h"

namespace supl::stock {

namespace {

constexpr float kStartRate = 0.001f;
constexpr float kCoarseStep = 0.001f;
constexpr float kFineStep = 0.00001f;
constexpr long double kWeeksPerYear = 52;

// first x (1 + g)^weeks, with the power stored before the product.
float GrownPrice(float first, float g, float weeks) {
  const float growth = Store(Power(1.0L + g, weeks));
  return Store(static_cast<long double>(first) * growth);
}

// The next grid value; a step too small to change the stored rate would repeat for ever.
float Stepped(float g, float step) {
  const float next = Store(static_cast<long double>(g) + step);
  if (next == g) RaiseError(kErrOverflow);
  return next;
}

}  // namespace

bool HasGrowthRate(float first, float last) { return first > 0 && last > 0; }

GrowthRates SearchGrowthRate(float first, float last, float weeks) {
  if (!HasGrowthRate(first, last)) RaiseError(kErrIllegalFunctionCall);
  float g = kStartRate;
  while (!(GrownPrice(first, g, weeks) > last)) g = Stepped(g, kCoarseStep);
  while (!(GrownPrice(first, g, weeks) < last)) g = Stepped(g, -kFineStep);

  GrowthRates rates;
  rates.weekly = g;
  rates.weeklyPercent = Store(static_cast<long double>(g) * 100);
  rates.annualPercent = Store((Power(1.0L + g, kWeeksPerYear) - 1) * 100);
  return rates;
}

}  // namespace supl::stock
