#pragma once
// Decimal digit strings of binary numbers, and their rounding half away from zero. Number texts,
// pictures and typed numbers all decide their last digit here, on exact decimal values.
#include <string>

namespace supl {

// A value of zero or more: 0.d1 d2 d3 ... times 10 to the power `point`, so `point` is the count of
// digits before the decimal point (zero or negative below 1). `digits` never starts or ends with
// '0'; zero has no digits.
struct DecimalDigits {
  std::string digits;
  int point = 0;

  bool isZero() const { return digits.empty(); }
  // The digit `index` places after the first one, '0' beyond either end.
  char digitAt(int index) const;
  // `count` digits starting with the one `first` places after the first digit, zero padded.
  std::string digitRun(int first, int count) const;
  // Restores the rule that the digits do not end with '0' (and that zero has point 0).
  void dropTrailingZeros();
};

// The complete decimal expansion of |value|; every finite binary number has one. A value that is
// not finite is an overflow (error 6).
DecimalDigits ExactDecimal(double value);

// The value rounded to its first `keep` digits (zero or fewer keeps none), half away from zero:
// a first dropped digit of 5 to 9 rounds up. A carry may lengthen the integer part.
DecimalDigits RoundedToDigits(const DecimalDigits& value, int keep);

inline DecimalDigits RoundedToSignificant(const DecimalDigits& value, int significant) {
  return RoundedToDigits(value, significant);
}
inline DecimalDigits RoundedToDecimals(const DecimalDigits& value, int decimals) {
  return RoundedToDigits(value, value.point + decimals);
}

// "+07", "-12", "+308": the sign and at least two digits of a decimal exponent.
std::string ExponentText(int exponent);

}  // namespace supl
