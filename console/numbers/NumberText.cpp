/*
 * Turns a number into text by way of its exact decimal digits. Floating values are expanded
 * exactly, rounded once to the digits their type keeps, then laid out in fixed or scientific
 * notation by where the last digit falls.
 */
#include "console/numbers/NumberText.h"

#include <cstdlib>

#include "console/numbers/DecimalDigits.h"

namespace supl {

namespace {

// The significant digits kept (which also bound the fixed notation) and the exponent letter.
struct Precision {
  int significantDigits;
  char exponentLetter;
};

constexpr Precision kSingle{7, 'E'};
constexpr Precision kDouble{15, 'D'};

// digits * 10^lastDigitPower written without an exponent; no zero stands before the point.
std::string FixedNotation(const std::string& digits, int lastDigitPower) {
  if (lastDigitPower >= 0) {
    return digits + std::string(static_cast<std::size_t>(lastDigitPower), '0');
  }
  const int beforePoint = static_cast<int>(digits.size()) + lastDigitPower;
  std::string text;
  // With digits "5" and power -3, beforePoint is -2, giving ".005"; "125" with power -2 splits
  // after one digit into "1.25".
  if (beforePoint <= 0) {
    text.append(".").append(static_cast<std::size_t>(-beforePoint), '0').append(digits);
  } else {
    const auto split = static_cast<std::size_t>(beforePoint);
    text.append(digits, 0, split).append(".").append(digits, split);
  }
  return text;
}

std::string ScientificNotation(const DecimalDigits& value, char exponentLetter) {
  std::string text(1, value.digits.front());
  if (value.digits.size() > 1) text.append(".").append(value.digits, 1);
  text += exponentLetter;
  return text + ExponentText(value.point - 1);
}

std::string FloatingText(double value, Precision precision) {
  const std::string sign = value < 0 ? "-" : " ";
  const DecimalDigits rounded = RoundedToSignificant(ExactDecimal(value), precision.significantDigits);
  if (rounded.isZero()) return sign + "0";
  const int count = static_cast<int>(rounded.digits.size());
  const int lastDigitPower = rounded.point - count;
  // Both ends of the number must fit: as a single, 0.01 ends at power -2 and prints as ".01", but
  // 0.01234567 ends at power -8 and becomes "1.234567E-02". The second test turns 1E+07 away,
  // whose eight integer digits exceed seven.
  const bool fixed =
      std::abs(lastDigitPower) <= precision.significantDigits && count + lastDigitPower <= precision.significantDigits;
  return sign + (fixed ? FixedNotation(rounded.digits, lastDigitPower)
                       : ScientificNotation(rounded, precision.exponentLetter));
}

}  // namespace

std::string NumberText(int value) {
  // A negative number gets no prefix because std::to_string already supplies its "-".
  std::string text = value < 0 ? "" : " ";
  return text + std::to_string(value);
}

std::string NumberText(float value) { return FloatingText(value, kSingle); }

std::string NumberText(double value) { return FloatingText(value, kDouble); }

}  // namespace supl
