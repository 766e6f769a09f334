#pragma once
// The few colour pairs every screen is made of, in the 16 colours of the PC palette.
#include "console/graphics/PcColors.h"

namespace supl {

class Console;

// A foreground on a background.
struct ScreenStyle {
  Color foreground;
  Color background;
};

// Every program screen: yellow on blue (with the light grey border where the border is set too).
inline constexpr ScreenStyle kProgramScreen{Color::Yellow, Color::LightBlue};
// Answer fields, hint lines and notices: white on cyan.
inline constexpr ScreenStyle kFieldStyle{Color::White, Color::Cyan};
// What a menu leaves behind: light grey on black.
inline constexpr ScreenStyle kMenuLeftStyle{Color::LightGrey, Color::Black};
// The stock timer's 10 % warning: white on yellow.
inline constexpr ScreenStyle kWarningStyle{Color::White, Color::Yellow};

inline constexpr Color kNormalBorder = Color::LightGrey;

// SetColors with the style's two colours.
void UseStyle(Console& con, ScreenStyle style);
// SetColors with the style's two colours and the normal border.
void UseStyleWithBorder(Console& con, ScreenStyle style);
// SetColors with the style's two colours and the border given.
void UseStyleWithBorder(Console& con, ScreenStyle style, Color border);

}  // namespace supl
