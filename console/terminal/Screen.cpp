/*
 * Keeps the grid of cells and, in graphics mode, the picture in step: a write changes the cell
 * first, and drawCell then renders that cell into the picture. Text runs through putChar, which
 * wraps by way of lineFeed, which scrolls the region when the cursor is on its bottom row. The
 * current colours and the region are only stored when set and take effect at the next write,
 * scroll or clear.
 */
#include "console/terminal/Screen.h"

#include <algorithm>

#include "console/graphics/Font8x8.h"
#include "console/graphics/LineDrawing.h"

namespace supl {

Screen::Screen() { cells_.fill(Cell{}); }

std::string Screen::rowText(int row) const { return text(row, 1, kColumns); }

std::string Screen::text(int row, int column, int length) const {
  std::string out;
  // Stops at the right edge: column 78 with length 5 gives the three characters of columns 78 to
  // 80.
  for (int c = column; c < column + length && c <= kColumns; ++c) {
    out += static_cast<char>(at(row, c).ch);
  }
  return out;
}

void Screen::setColors(Color foreground, Color background, Color border) {
  foreground_ = foreground;
  background_ = background;
  border_ = border;
}

void Screen::setCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  touch();
}

void Screen::setScrollRegion(int top, int bottom) {
  scrollTop_ = top;
  scrollBottom_ = bottom;
}

void Screen::setVideoMode(VideoMode mode) {
  videoMode_ = mode;
  if (mode == VideoMode::Graphics) {
    // The fill colour comes from blankCell, so the picture starts in the same reduced background
    // as the cells. Asking for graphics mode again replaces the picture with an empty one.
    picture_.emplace(blankCell().bg);
  } else {
    picture_.reset();
  }
  touch();
}

void Screen::setCursorVisible(bool visible) {
  if (cursorVisible_ == visible) return;
  cursorVisible_ = visible;
  touch();
}

Cell Screen::blankCell() const {
  // The mask drops the high bits of the background: number 9 is stored as 1.
  return Cell{' ', ColorNumber(foreground_), static_cast<std::uint8_t>(ColorNumber(background_) & 7)};
}

void Screen::putChar(unsigned char ch) {
  // The wrap waits for the next character, so filling the region's bottom row up to column 80 does
  // not scroll it yet.
  if (cursorColumn_ > kColumns) lineFeed();
  Cell cell = blankCell();
  cell.ch = ch;
  cells_[index(cursorRow_, cursorColumn_)] = cell;
  drawCell(cursorRow_, cursorColumn_);
  ++cursorColumn_;
  touch();
}

void Screen::lineFeed() {
  cursorColumn_ = 1;
  // Only the region's bottom row scrolls. With the region at 1 to 24, a line feed on row 25 goes
  // back to column 1 and stays on that row.
  if (cursorRow_ == scrollBottom_) {
    scrollRegionUp();
  } else if (cursorRow_ < kRows) {
    ++cursorRow_;
  }
  touch();
}

void Screen::backspace() {
  // From column 81, after a full row, this steps to column 80 and so blanks the character written
  // last. At row 1, column 1 nothing changes.
  if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    cursorColumn_ = kColumns;
  } else {
    return;
  }
  cells_[index(cursorRow_, cursorColumn_)] = blankCell();
  drawCell(cursorRow_, cursorColumn_);
  touch();
}

void Screen::scrollRegionUp() {
  auto first = cells_.begin() + index(scrollTop_, 1);
  auto last = cells_.begin() + index(scrollBottom_, 1) + kColumns;
  // Copying forwards is right for this overlap because the target lies before the source. For rows
  // 1 to 24, rows 2 to 24 move to 1 to 23 and row 24 is blanked.
  std::copy(first + kColumns, last, first);
  std::fill(last - kColumns, last, blankCell());
  if (picture_) {
    constexpr int kCell = graphics::kCellSize;
    // Text rows become pixel rows counted from 0: with 8-pixel cells, rows 1 to 24 are pixel rows
    // 0 to 191.
    picture_->scrollUp((scrollTop_ - 1) * kCell, scrollBottom_ * kCell - 1, kCell, blankCell().bg);
  }
}

void Screen::clearRegion() {
  const bool whole = videoMode_ == VideoMode::Graphics;
  const int top = whole ? 1 : scrollTop_;
  const int bottom = whole ? kRows : scrollBottom_;
  std::fill(cells_.begin() + index(top, 1), cells_.begin() + index(bottom, 1) + kColumns, blankCell());
  if (picture_) picture_->fill(blankCell().bg);
  cursorRow_ = top;
  cursorColumn_ = 1;
  touch();
}

void Screen::drawLine(int x1, int y1, int x2, int y2, Color color, std::uint16_t style) {
  if (!picture_) return;
  DrawLine(*picture_, x1, y1, x2, y2, ColorNumber(color), style);
  touch();
}

void Screen::drawCell(int row, int column) {
  if (!picture_) return;
  constexpr int kCell = graphics::kCellSize;
  const Cell& cell = at(row, column);
  const Glyph& glyph = GlyphOf(cell.ch);
  const int left = (column - 1) * kCell;
  const int top = (row - 1) * kCell;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      // The highest bit of a glyph row is its leftmost pixel, so x = 0 shifts by 7.
      const bool ink = (glyph[static_cast<std::size_t>(y)] >> (kCell - 1 - x)) & 1;
      picture_->setPixel(left + x, top + y, ink ? cell.fg : cell.bg);
    }
  }
}

}  // namespace supl
