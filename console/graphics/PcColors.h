#pragma once
// The 16 colours of the PC palette by name. The screen's cells, the pixels of the picture and the
// palettes that show them keep a colour as its number (0 to 15, in this order); ColorNumber is where
// a name becomes that number.
#include <cstdint>

namespace supl {

enum class Color : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

inline constexpr int kColorCount = 16;

constexpr std::uint8_t ColorNumber(Color color) { return static_cast<std::uint8_t>(color); }

}  // namespace supl
