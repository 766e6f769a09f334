#pragma once
// The graphics screen in character cells, for terminals that cannot show pixels (tmux and the
// Linux console among them): each 8x8 block of the picture is one cell. A cell of the text grid
// that holds a character shows it; any other cell shows its pixels as dots (braille) or blocks in
// the main colour of those that differ from the cell's background.
#include <array>
#include <cstdint>

#include "console/terminal/Screen.h"

namespace supl {

// One cell as a terminal shows it: a Unicode character in a foreground (0 to 31, 16 to 31
// blinking) on a background (0 to 7).
struct TerminalCell {
  char32_t glyph = U' ';
  std::uint8_t fg = ColorNumber(Color::LightGrey);
  std::uint8_t bg = ColorNumber(Color::Black);
  bool operator==(const TerminalCell&) const = default;
};

using TerminalCells = std::array<TerminalCell, Screen::kRows * Screen::kColumns>;

// Braille shows 2x4 dots a cell; blocks (halves and the full block of code page 437) serve
// terminals whose font has no braille, as the Linux console.
enum class CellGlyphs { Braille, Blocks };

// The text screen's cells as they are.
TerminalCells TextCells(const Screen& screen);

// The graphics screen: its text grid over its picture, as above.
TerminalCells PictureCells(const Screen& screen, CellGlyphs glyphs);

}  // namespace supl
