#include "console/numbers/DecimalDigits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/base/Errors.h"

namespace supl {

namespace {

// The most significant digits a double's exact expansion can have (a subnormal has 767).
constexpr int kLongestExpansion = 800;

// An upper bound on the significant digits of the exact expansion of x > 0. Printing that many
// digits leaves nothing to round, so the digits come out exact, never rounded twice.
int ExpansionDigitsBound(double x) {
  int binaryExponent = 0;
  const double fraction = std::frexp(x, &binaryExponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int exponent = binaryExponent - 53;
  const int trailingZeros = std::countr_zero(mantissa);
  mantissa >>= trailingZeros;
  exponent += trailingZeros;
  const int mantissaBits = static_cast<int>(std::bit_width(mantissa));
  // x = m * 2^e; for e < 0 it is m * 5^-e / 10^-e, whose digits are those of m * 5^-e.
  const double bits = exponent >= 0 ? mantissaBits + exponent : mantissaBits - exponent * std::log2(5.0);
  return static_cast<int>(bits * std::log10(2.0)) + 2;
}

}  // namespace

char DecimalDigits::digitAt(int index) const {
  if (index < 0 || index >= static_cast<int>(digits.size())) return '0';
  return digits[static_cast<std::size_t>(index)];
}

void DecimalDigits::dropTrailingZeros() {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) point = 0;
}

std::string DecimalDigits::digitRun(int first, int count) const {
  std::string run;
  for (int i = 0; i < count; ++i) run += digitAt(first + i);
  return run;
}

DecimalDigits ExactDecimal(double value) {
  if (!std::isfinite(value)) RaiseError(kErrOverflow);
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return {};
  // Scientific form: d.ddd...e[+-]xx, locale independent.
  char text[kLongestExpansion + 16];
  const int precision = ExpansionDigitsBound(magnitude);
  const auto printed = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision);
  DecimalDigits result;
  const char* cursor = text;
  for (; cursor != printed.ptr && *cursor != 'e'; ++cursor) {
    if (*cursor != '.') result.digits += *cursor;
  }
  int exponent = 0;
  if (cursor != printed.ptr) {
    ++cursor;
    if (*cursor == '+') ++cursor;
    std::from_chars(cursor, printed.ptr, exponent);
  }
  result.point = exponent + 1;
  result.dropTrailingZeros();
  return result;
}

DecimalDigits RoundedToDigits(const DecimalDigits& value, int keep) {
  if (keep >= static_cast<int>(value.digits.size())) return value;
  DecimalDigits rounded;
  if (keep < 0) return rounded;  // the first dropped digit is a leading 0
  rounded.point = value.point;
  rounded.digits = value.digits.substr(0, static_cast<std::size_t>(keep));
  if (value.digitAt(keep) >= '5') {
    // Carry from the last kept digit; all nines become a 1 one place further left.
    int index = keep - 1;
    while (index >= 0 && rounded.digits[static_cast<std::size_t>(index)] == '9') {
      rounded.digits[static_cast<std::size_t>(index)] = '0';
      --index;
    }
    if (index >= 0) {
      ++rounded.digits[static_cast<std::size_t>(index)];
    } else {
      rounded.digits.insert(rounded.digits.begin(), '1');
      ++rounded.point;
    }
  }
  rounded.dropTrailingZeros();
  return rounded;
}

std::string ExponentText(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  std::string text = exponent < 0 ? "-" : "+";
  return text + digits;
}

}  // namespace supl
