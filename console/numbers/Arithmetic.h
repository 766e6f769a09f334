#pragma once
// The rule for numbers computed by the programs: each formula is evaluated in long double and the
// value is rounded to single precision where it is stored. Division by zero, overflow and results
// that are not finite are errors, raised explicitly.
#include <cmath>
#include <limits>

#include "console/base/Errors.h"

namespace supl {

// The stored single of a value computed more precisely; error 6 (overflow) beyond the single
// range or for a result that is not a number.
inline float Store(long double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) RaiseError(kErrOverflow);
  return static_cast<float>(value);
}

// Division with the error a zero divisor raises.
inline long double Divide(long double numerator, long double denominator) {
  if (denominator == 0) RaiseError(kErrDivisionByZero);
  return numerator / denominator;
}

// base raised to exponent; error 5 where no real result exists, 11 for zero to a negative power.
inline long double Power(long double base, long double exponent) {
  if (base == 0 && exponent < 0) RaiseError(kErrDivisionByZero);
  if (base < 0 && exponent != std::floor(exponent)) RaiseError(kErrIllegalFunctionCall);
  return std::pow(base, exponent);
}

// Rounding to d decimals: floor(x * 10^d + 0.5) / 10^d.
inline long double RoundTo(long double value, int decimals) {
  const long double scale = std::pow(10.0L, decimals);
  return std::floor(value * scale + 0.5L) / scale;
}

}  // namespace supl
