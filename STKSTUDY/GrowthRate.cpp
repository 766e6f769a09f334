#include "STKSTUDY/GrowthRate.h"

#include "console/base/Errors.h"
#include "console/numbers/Arithmetic.h"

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

// Whether the fine step can still move the rate. Once it cannot (rates above 256), the search is
// bound to end in an overflow: at the first fine step if the rate is already high enough, else
// further up the grid, where the fine step cannot move it either.
bool FineStepMoves(float g) { return Store(static_cast<long double>(g) - kFineStep) != g; }

}  // namespace

bool HasGrowthRate(float first, float last) { return first > 0 && last > 0; }

GrowthRates SearchGrowthRate(float first, float last, float weeks) {
  if (!HasGrowthRate(first, last)) RaiseError(kErrIllegalFunctionCall);
  float g = kStartRate;
  // The overflow that must come is raised as soon as it is certain, rather than after the walk up
  // the rest of the grid (16 million steps and ten seconds, up to 16384 where the coarse step is lost).
  while (!(GrownPrice(first, g, weeks) > last)) {
    g = Stepped(g, kCoarseStep);
    if (!FineStepMoves(g)) RaiseError(kErrOverflow);
  }
  while (!(GrownPrice(first, g, weeks) < last)) {
    // Below -1 a power that is still not below the last price is an even one, and it only grows
    // as the rate falls further: the walk down would go on until the fine step is lost.
    if (g < -1) RaiseError(kErrOverflow);
    g = Stepped(g, -kFineStep);
  }

  GrowthRates rates;
  rates.weekly = g;
  rates.weeklyPercent = Store(static_cast<long double>(g) * 100);
  rates.annualPercent = Store((Power(1.0L + g, kWeeksPerYear) - 1) * 100);
  return rates;
}

}  // namespace supl::stock
