#pragma once
// The layout rules that the screen and the printer share: an 80-column line, print zones every 14
// columns, the column a TabTo goes to, when a text must start on a fresh line, and the text that
// PrintNumber writes.
#include <cstddef>
#include <optional>
#include <string>

#include "console/numbers/NumberText.h"

namespace supl::layout {

inline constexpr int kLineWidth = 80;
inline constexpr int kZoneWidth = 14;
inline constexpr int kLastZoneStart = 71;

// The column a TabTo n goes to: above the line width n is taken modulo the width, below 1 it is 1.
inline int TabColumn(int n) {
  if (n > kLineWidth) n %= kLineWidth;
  return n < 1 ? 1 : n;
}

// The start of the print zone after the column; none when no zone is left on the line, which then
// ends.
inline std::optional<int> NextZoneStart(int column) {
  const int zone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (zone > kLastZoneStart) return std::nullopt;
  return zone;
}

// A text longer than the rest of the line starts on the next line, unless the line is still empty.
inline bool StartsOnNextLine(int column, std::size_t length) {
  return column != 1 && static_cast<int>(length) > kLineWidth - column + 1;
}

// PrintNumber's text: the plain number text and one trailing blank.
template <typename Number>
std::string PrintedNumber(Number value) {
  return NumberText(value) + " ";
}

}  // namespace supl::layout
