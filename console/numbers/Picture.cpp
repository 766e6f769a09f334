#include "console/numbers/Picture.h"

#include "console/base/Errors.h"
#include "console/numbers/DecimalDigits.h"

namespace supl {

namespace {

constexpr std::size_t kLongestPicture = 24;
// A field that overflows its integer positions by more than this is written in exponent form.
constexpr int kMostExtraPositions = 4;

struct PictureLayout {
  int integerPositions = 0;  // "#" and "," before the point
  int decimals = 0;          // "#" after the point
  bool commas = false;
  bool point = false;
};

PictureLayout ReadPicture(std::string_view picture) {
  if (picture.size() > kLongestPicture) RaiseError(kErrIllegalFunctionCall);
  PictureLayout layout;
  bool anyDigit = false;
  for (const char ch : picture) {
    if (ch == '#') {
      anyDigit = true;
      ++(layout.point ? layout.decimals : layout.integerPositions);
    } else if (ch == ',' && !layout.point) {
      layout.commas = true;
      ++layout.integerPositions;
    } else if (ch == '.' && !layout.point) {
      layout.point = true;
    } else {
      RaiseError(kErrIllegalFunctionCall);
    }
  }
  if (!anyDigit) RaiseError(kErrIllegalFunctionCall);
  return layout;
}

// "1234567" becomes "1,234,567".
std::string GroupedByThousands(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string PointAndDecimals(const PictureLayout& layout, const DecimalDigits& value, int first) {
  std::string text = layout.point ? "." : "";
  return text + value.digitRun(first, layout.decimals);
}

// "%", a blank or "-", then the value rounded to the digits the field holds, with the exponent
// that makes them the value.
std::string ExponentField(const PictureLayout& layout, const DecimalDigits& exact, bool negative) {
  // A field with no decimals and one integer position still shows one digit.
  int leadingDigits = layout.integerPositions - 1;
  if (leadingDigits + layout.decimals == 0) leadingDigits = 1;
  const DecimalDigits rounded = RoundedToSignificant(exact, leadingDigits + layout.decimals);
  std::string field = negative ? "%-" : "% ";
  return field + rounded.digitRun(0, leadingDigits) + PointAndDecimals(layout, rounded, leadingDigits) + "E" +
         ExponentText(rounded.point - leadingDigits);
}

std::string PictureField(double value, std::string_view picture) {
  const PictureLayout layout = ReadPicture(picture);
  const bool negative = value < 0;
  const DecimalDigits exact = ExactDecimal(value);
  const DecimalDigits rounded = RoundedToDecimals(exact, layout.decimals);

  const std::string integerDigits = rounded.isZero() || rounded.point <= 0 ? "" : rounded.digitRun(0, rounded.point);
  const std::string integerPart = layout.commas ? GroupedByThousands(integerDigits) : integerDigits;
  const std::string sign = negative ? "-" : "";
  const std::string fractionPart = PointAndDecimals(layout, rounded, rounded.point);
  const int needed = static_cast<int>(integerPart.size() + sign.size());
  const int spare = layout.integerPositions - needed;

  if (spare >= 0) {
    // A value below 1 shows a 0 before the point where a position is left for it.
    const bool leadingZero = integerDigits.empty() && spare >= 1;
    const int blanks = leadingZero ? spare - 1 : spare;
    return std::string(static_cast<std::size_t>(blanks), ' ') + sign + (leadingZero ? "0" : "") + integerPart +
           fractionPart;
  }
  if (-spare <= kMostExtraPositions) return "%" + sign + integerPart + fractionPart;
  return ExponentField(layout, exact, negative);
}

}  // namespace

std::string FormatPicture(float value, std::string_view picture) { return PictureField(value, picture); }

std::string FormatPicture(double value, std::string_view picture) { return PictureField(value, picture); }

}  // namespace supl
