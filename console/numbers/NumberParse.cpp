#include "console/numbers/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "console/base/Errors.h"
#include "console/base/FixedText.h"
#include "console/numbers/DecimalDigits.h"

namespace supl {

namespace {

constexpr int kSingleSignificantDigits = 7;
constexpr std::uint32_t kLargestSixteenBits = 0xFFFF;
constexpr std::uint32_t kLargestPositiveSixteenBits = 0x7FFF;
// Far beyond every binary range, yet small enough that adding it to a digit count cannot overflow.
constexpr long long kExponentLimit = 1'000'000;

// A number as typed: its sign and exact decimal magnitude.
struct TypedNumber {
  bool negative = false;
  DecimalDigits magnitude;
  bool beyondSixteenBits = false;  // a hexadecimal or octal number above &HFFFF
};

bool IsDigit(char ch, int base) {
  if (ch >= '0' && ch <= '9') return ch - '0' < base;
  return base == 16 && ((ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'));
}

int DigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  return (ch | 0x20) - 'a' + 10;
}

bool IsOneOf(std::string_view text, std::size_t pos, std::string_view choices) {
  return pos < text.size() && choices.find(text[pos]) != std::string_view::npos;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

DecimalDigits DecimalOfWholeNumber(std::uint32_t value) { return ExactDecimal(static_cast<double>(value)); }

// "&H1F", "&O17" or "&17": a whole number of at most 16 bits; above &H7FFF it stands for the
// negative number of the same 16 bits.
std::optional<TypedNumber> ScanHexOrOctal(std::string_view text, std::size_t& pos) {
  ++pos;  // the "&"
  int base = 8;
  if (IsOneOf(text, pos, "Hh")) {
    base = 16;
    ++pos;
  } else if (IsOneOf(text, pos, "Oo")) {
    ++pos;
  }
  const std::size_t firstDigit = pos;
  std::uint32_t value = 0;
  for (; pos < text.size() && IsDigit(text[pos], base); ++pos) {
    const auto digit = static_cast<std::uint32_t>(DigitValue(text[pos]));
    value = std::min(value * static_cast<std::uint32_t>(base) + digit, kLargestSixteenBits + 1);
  }
  if (pos == firstDigit) return std::nullopt;
  TypedNumber number;
  if (value > kLargestSixteenBits) {
    number.beyondSixteenBits = true;
  } else if (value > kLargestPositiveSixteenBits) {
    number.negative = true;
    value = kLargestSixteenBits + 1 - value;
  }
  number.magnitude = DecimalOfWholeNumber(value);
  return number;
}

// Digits after an "E" or "D", with their sign; none at all is exponent 0.
long long ScanExponent(std::string_view text, std::size_t& pos) {
  bool negative = false;
  if (IsOneOf(text, pos, "+-")) negative = text[pos++] == '-';
  long long exponent = 0;
  for (; pos < text.size() && IsDigit(text[pos], 10); ++pos) {
    exponent = std::min(exponent * 10 + DigitValue(text[pos]), kExponentLimit);
  }
  return negative ? -exponent : exponent;
}

// Optional sign, digits, optional point and digits, optional exponent. A point alone is 0; a sign
// alone is no number.
std::optional<TypedNumber> ScanDecimal(std::string_view text, std::size_t& pos) {
  TypedNumber number;
  if (IsOneOf(text, pos, "+-")) number.negative = text[pos++] == '-';
  std::string& digits = number.magnitude.digits;
  long long point = 0;
  bool anyMantissa = false;
  for (; pos < text.size() && IsDigit(text[pos], 10); ++pos) {
    anyMantissa = true;
    if (!digits.empty() || text[pos] != '0') {
      digits += text[pos];
      ++point;
    }
  }
  if (IsOneOf(text, pos, ".")) {
    anyMantissa = true;
    for (++pos; pos < text.size() && IsDigit(text[pos], 10); ++pos) {
      if (digits.empty() && text[pos] == '0') {
        --point;
      } else {
        digits += text[pos];
      }
    }
  }
  if (!anyMantissa) return std::nullopt;
  if (IsOneOf(text, pos, "EeDd")) {
    ++pos;
    point += ScanExponent(text, pos);
  }
  number.magnitude.point = static_cast<int>(std::clamp(point, -kExponentLimit, kExponentLimit));
  number.magnitude.dropTrailingZeros();
  return number;
}

std::optional<TypedNumber> ScanNumber(std::string_view text, std::size_t& pos) {
  if (IsOneOf(text, pos, "&")) return ScanHexOrOctal(text, pos);
  return ScanDecimal(text, pos);
}

// The nearest binary value of the decimal digits; beyond the type's range is too large, below its
// smallest value is 0.
template <typename T>
ParseResult<T> NearestBinary(const TypedNumber& number, const DecimalDigits& magnitude) {
  if (magnitude.isZero()) return {ParseStatus::Accepted, T{}};
  const std::string text = "0." + magnitude.digits + "e" + std::to_string(magnitude.point);
  T value{};
  const auto converted = std::from_chars(text.data(), text.data() + text.size(), value);
  if (converted.ec == std::errc::result_out_of_range) {
    if (magnitude.point > 0) return {ParseStatus::TooLarge, T{}};
    return {ParseStatus::Accepted, T{}};
  }
  return {ParseStatus::Accepted, number.negative ? -value : value};
}

ParseResult<std::int16_t> ToInteger(const TypedNumber& number) {
  const DecimalDigits whole = RoundedToDecimals(number.magnitude, 0);
  constexpr int kMostDigits = 5;
  if (whole.point > kMostDigits) return {ParseStatus::TooLarge, 0};
  const int magnitude = whole.isZero() ? 0 : std::stoi(whole.digitRun(0, whole.point));
  const int value = number.negative ? -magnitude : magnitude;
  if (value < INT16_MIN || value > INT16_MAX) return {ParseStatus::TooLarge, 0};
  return {ParseStatus::Accepted, static_cast<std::int16_t>(value)};
}

ParseResult<float> ToSingle(const TypedNumber& number) {
  return NearestBinary<float>(number, RoundedToSignificant(number.magnitude, kSingleSignificantDigits));
}

ParseResult<double> ToDouble(const TypedNumber& number) { return NearestBinary<double>(number, number.magnitude); }

// A line holding one number and nothing else but blanks; an empty line is 0.
template <typename T, typename Convert>
ParseResult<T> ParseNumericEntry(std::string_view line, Convert convert) {
  std::size_t pos = SkipBlanks(line, 0);
  if (pos == line.size()) return {ParseStatus::Accepted, T{}};
  const std::optional<TypedNumber> number = ScanNumber(line, pos);
  if (!number || SkipBlanks(line, pos) != line.size()) return {ParseStatus::Rejected, T{}};
  if (number->beyondSixteenBits) return {ParseStatus::TooLarge, T{}};
  return convert(*number);
}

}  // namespace

ParseResult<std::int16_t> ParseIntegerEntry(std::string_view line) {
  return ParseNumericEntry<std::int16_t>(line, ToInteger);
}

ParseResult<float> ParseSingleEntry(std::string_view line) { return ParseNumericEntry<float>(line, ToSingle); }

ParseResult<double> ParseDoubleEntry(std::string_view line) { return ParseNumericEntry<double>(line, ToDouble); }

ParseResult<std::string> ParseTextEntry(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return {ParseStatus::Accepted, ""};
  if (line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    // A quote left open takes the rest of the line.
    if (close == std::string_view::npos) {
      return {ParseStatus::Accepted, std::string(line.substr(start + 1))};
    }
    if (SkipBlanks(line, close + 1) != line.size()) return {ParseStatus::Rejected, ""};
    return {ParseStatus::Accepted, std::string(line.substr(start + 1, close - start - 1))};
  }
  // A comma would start a second value, which a single target cannot take.
  if (line.find(',', start) != std::string_view::npos) return {ParseStatus::Rejected, ""};
  return {ParseStatus::Accepted, std::string(WithoutTrailingBlanks(line.substr(start)))};
}

double LeadingNumberValue(std::string_view text) {
  std::size_t pos = SkipBlanks(text, 0);
  const std::optional<TypedNumber> number = ScanNumber(text, pos);
  if (!number) return 0;
  if (number->beyondSixteenBits) RaiseError(kErrOverflow);
  const ParseResult<double> value = ToDouble(*number);
  if (value.status == ParseStatus::TooLarge) RaiseError(kErrOverflow);
  return value.value;
}

}  // namespace supl
