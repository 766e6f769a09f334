#pragma once
// How a cell's PC colours are shown on a terminal (colours, bold, reverse video, blinking), and the
// shortest sequence that changes the terminal's attributes from one style to another.
#include <cstdint>
#include <optional>
#include <string>

#include "console/terminal/CellPicture.h"
#include "console/terminal/TerminalCapabilities.h"

namespace supl {

// Kept small: the screen writer holds one for every cell of the terminal.
struct TerminalStyle {
  std::int8_t foreground = -1;  // a curses colour number; -1: the terminal's own
  std::int8_t background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const TerminalStyle&) const = default;
};

TerminalStyle StyleFor(const TerminalCell& cell, ColourMode mode);

// A blank shows only its background (or, without colour, whether it is in reverse video).
bool BlanksLookAlike(const TerminalStyle& a, const TerminalStyle& b);

// The sequences that turn the terminal's attributes from `from` (unknown: none) into `to`: the
// attributes to be taken away first with sgr0, then those to be added; where all of them are
// ECMA-48 attribute settings (ESC [ ... m), one sequence with all their parameters.
std::string StyleChange(const TerminalCapabilities& capabilities, const std::optional<TerminalStyle>& from,
                        const TerminalStyle& to);

}  // namespace supl
