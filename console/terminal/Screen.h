#pragma once
// The 80x25 text screen as data: cells of a code page 437 character and a colour attribute, the
// cursor, the current colours and the scrolling region. Console writes into it; a Terminal shows it.
// In graphics mode the cells are the text grid over the picture: every character written, cleared
// or scrolled there is drawn into the picture too, with the font, in the cell's colours.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/graphics/Framebuffer.h"

namespace supl {

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fg = ColorNumber(Color::LightGrey);  // a colour number: 0 to 31; 16 to 31 blink
  // 0 to 7: a cell keeps only the low three bits of the background colour's number
  std::uint8_t bg = ColorNumber(Color::Black);
  bool operator==(const Cell&) const = default;
};

enum class VideoMode { Text, Graphics };

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  Screen();

  // Rows and columns count from 1.
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
  std::string rowText(int row) const;  // the 80 characters of a row, code page 437 bytes
  std::string text(int row, int column, int length) const;

  int cursorRow() const { return cursorRow_; }
  // 81 after the 80th column was written: the next character or line end moves to the next row.
  int cursorColumn() const { return cursorColumn_; }
  Color foreground() const { return foreground_; }
  Color background() const { return background_; }
  Color border() const { return border_; }
  int scrollTop() const { return scrollTop_; }
  int scrollBottom() const { return scrollBottom_; }
  VideoMode videoMode() const { return videoMode_; }
  // The cursor is shown only while a typed line is being read.
  bool cursorVisible() const { return cursorVisible_; }
  // The picture of the graphics mode; null in text mode.
  const Framebuffer* picture() const { return picture_ ? &*picture_ : nullptr; }
  // Grows with every change of what a terminal shows, so a back end can skip unchanged frames.
  std::uint64_t generation() const { return generation_; }

  void setColors(Color foreground, Color background, Color border);
  void setCursor(int row, int column);
  void setScrollRegion(int top, int bottom);
  // Entering graphics mode gives a new picture in the current background; leaving it drops the picture.
  void setVideoMode(VideoMode mode);
  void setCursorVisible(bool visible);

  // Writes one character at the cursor in the current colours and advances the cursor.
  void putChar(unsigned char ch);
  // Column 1 of the next row; on the region's bottom row the region scrolls up instead.
  void lineFeed();
  // Blanks the cell before the cursor and moves the cursor onto it (to the end of the row above
  // when the cursor stands in column 1).
  void backspace();
  // Fills the scrolling region (the whole screen in graphics mode) with blanks in the current
  // colours and puts the cursor at column 1 of the region's top row.
  void clearRegion();
  // Graphics mode only: a line in the picture (LineDrawing.h).
  void drawLine(int x1, int y1, int x2, int y2, Color color, std::uint16_t style);

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  Cell blankCell() const;
  void scrollRegionUp();
  void touch() { ++generation_; }
  // Graphics mode: the cell's 8x8 block of the picture drawn from the cell.
  void drawCell(int row, int column);

  std::array<Cell, kRows * kColumns> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  Color foreground_ = Color::LightGrey;
  Color background_ = Color::Black;
  Color border_ = Color::Black;
  int scrollTop_ = 1;
  int scrollBottom_ = 24;
  VideoMode videoMode_ = VideoMode::Text;
  std::optional<Framebuffer> picture_;
  bool cursorVisible_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace supl
