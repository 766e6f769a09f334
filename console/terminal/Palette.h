#pragma once
// The 16 colours of the PC palette by name, and the few colour pairs every screen is made of.

namespace supl {

class Console;

namespace color {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
}  // namespace color

// A foreground on a background.
struct ScreenStyle {
  int foreground;
  int background;
};

// Every program screen: yellow on blue (with the light grey border where the border is set too).
inline constexpr ScreenStyle kProgramScreen{color::kYellow, color::kLightBlue};
// Answer fields, hint lines and notices: white on cyan.
inline constexpr ScreenStyle kFieldStyle{color::kWhite, color::kCyan};
// What a menu leaves behind: light grey on black.
inline constexpr ScreenStyle kMenuLeftStyle{color::kLightGrey, color::kBlack};
// The stock timer's 10 % warning: white on yellow.
inline constexpr ScreenStyle kWarningStyle{color::kWhite, color::kYellow};

inline constexpr int kNormalBorder = color::kLightGrey;

// SetColors with the style's two colours.
void UseStyle(Console& con, ScreenStyle style);
// SetColors with the style's two colours and the normal border.
void UseStyleWithBorder(Console& con, ScreenStyle style);
// SetColors with the style's two colours and the border given.
void UseStyleWithBorder(Console& con, ScreenStyle style, int border);

}  // namespace supl
