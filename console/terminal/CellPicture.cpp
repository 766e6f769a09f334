#include "console/terminal/CellPicture.h"

#include "console/base/Cp437.h"

namespace supl {

namespace {

constexpr int kCell = graphics::kCellSize;
constexpr char32_t kBrailleBlank = U'\u2800';

// Which of the cell's pixels differ from its background, and the colour most of them have.
struct BlockInk {
  std::array<std::array<bool, kCell>, kCell> set{};  // [y][x]
  int mainColour = -1;                               // none set: -1
};

BlockInk InkOf(const Framebuffer& picture, int row, int column, int background) {
  BlockInk ink;
  std::array<int, kColorCount> counts{};
  for (int y = 0; y < kCell; ++y) {
    const std::uint8_t* pixels = picture.row((row - 1) * kCell + y) + (column - 1) * kCell;
    for (int x = 0; x < kCell; ++x) {
      if (pixels[x] == background) continue;
      ink.set[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
      ++counts[pixels[x]];
    }
  }
  for (int c = 0; c < kColorCount; ++c) {
    if (counts[static_cast<std::size_t>(c)] > 0 &&
        (ink.mainColour < 0 || counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(ink.mainColour)]))
      ink.mainColour = c;
  }
  return ink;
}

// Whether any pixel of the rectangle [x0, x0 + w) x [y0, y0 + h) of the cell is set.
bool AnySet(const BlockInk& ink, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (ink.set[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) return true;
    }
  }
  return false;
}

// A braille character's dots: 1, 2, 3, 7 down the left column, 4, 5, 6, 8 down the right one;
// dot n is bit n - 1. Each dot stands for 4x2 pixels.
char32_t BrailleOf(const BlockInk& ink) {
  constexpr std::array<std::array<int, 4>, 2> kDotBit = {{{0, 1, 2, 6}, {3, 4, 5, 7}}};
  unsigned bits = 0;
  for (int side = 0; side < 2; ++side) {
    for (int dot = 0; dot < 4; ++dot) {
      if (AnySet(ink, side * 4, dot * 2, 4, 2))
        bits |= 1u << kDotBit[static_cast<std::size_t>(side)][static_cast<std::size_t>(dot)];
    }
  }
  return kBrailleBlank + bits;
}

// The block of code page 437 nearest to the quarters of the cell that hold pixels.
char32_t BlockOf(const BlockInk& ink) {
  const bool topLeft = AnySet(ink, 0, 0, 4, 4);
  const bool topRight = AnySet(ink, 4, 0, 4, 4);
  const bool bottomLeft = AnySet(ink, 0, 4, 4, 4);
  const bool bottomRight = AnySet(ink, 4, 4, 4, 4);
  const int quarters = topLeft + topRight + bottomLeft + bottomRight;
  if (quarters >= 3) return U'█';
  if (topLeft && bottomLeft && quarters == 2) return U'▌';
  if (topRight && bottomRight && quarters == 2) return U'▐';
  if (topLeft || topRight) return bottomLeft || bottomRight ? U'▒' : U'▀';  // a diagonal: a shade
  return U'▄';
}

TerminalCell FromText(const Cell& cell) { return {Cp437ToUnicode(cell.ch), cell.fg, cell.bg}; }

}  // namespace

TerminalCells TextCells(const Screen& screen) {
  TerminalCells cells;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column)
      cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)] = FromText(screen.at(row, column));
  }
  return cells;
}

TerminalCells PictureCells(const Screen& screen, CellGlyphs glyphs) {
  TerminalCells cells = TextCells(screen);
  const Framebuffer* picture = screen.picture();
  if (picture == nullptr) return cells;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& text = screen.at(row, column);
      if (text.ch != ' ') continue;
      const BlockInk ink = InkOf(*picture, row, column, text.bg);
      if (ink.mainColour < 0) continue;
      TerminalCell& shown = cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
      shown.glyph = glyphs == CellGlyphs::Braille ? BrailleOf(ink) : BlockOf(ink);
      shown.fg = static_cast<std::uint8_t>(ink.mainColour);
    }
  }
  return cells;
}

}  // namespace supl
