#pragma once
// The bytes that bring a terminal from what it shows to what it is to show, as few as the
// terminal's description allows: only the cells that look different are sent (a blank shows only
// its background), the cursor gets there by the shortest move (or by writing again what is already
// there), attributes change in one sequence, and runs of blanks go out as an erase where erasing
// keeps the background, as a repeat where the terminal repeats, else as spaces. The attributes stay
// set between updates; release() gives the terminal its own back.
#include <optional>
#include <string>
#include <vector>

#include "console/terminal/CellPicture.h"
#include "console/terminal/GlyphEncoder.h"
#include "console/terminal/TerminalCapabilities.h"
#include "console/terminal/TerminalStyle.h"

namespace supl {

// The whole area of the terminal as it is to be shown, row by row.
class TerminalGrid {
 public:
  TerminalGrid(int rows, int columns, const TerminalCell& fill)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), fill) {}
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Rows and columns count from 1.
  TerminalCell& at(int row, int column) { return cells_[index(row, column)]; }
  const TerminalCell& at(int row, int column) const { return cells_[index(row, column)]; }

 private:
  std::size_t index(int row, int column) const { return static_cast<std::size_t>((row - 1) * columns_ + column - 1); }

  int rows_;
  int columns_;
  std::vector<TerminalCell> cells_;
};

struct TerminalCursor {
  int row = 1;
  int column = 1;
  bool visible = false;
};

class TerminalOutput {
 public:
  // Starts from a terminal whose contents and cursor position are unknown, in its own attributes,
  // with the line-drawing set off and the cursor hidden (as the terminal is left once started).
  TerminalOutput(TerminalCapabilities capabilities, GlyphEncoder encoder);

  // The bytes to send so that the terminal shows the grid, and the cursor where it is wanted; the
  // writer then takes the terminal to show exactly that.
  std::string update(const TerminalGrid& wanted, const TerminalCursor& cursor);
  // The terminal's contents, cursor position and attributes are no longer known (another program
  // used it, it was resized, a picture covered it): the next update sends everything.
  void forget();
  // The bytes that give the terminal back its own attributes and character set.
  std::string release();

 private:
  struct Shown {
    EncodedGlyph glyph;
    TerminalStyle style;
  };
  struct Position {
    int row = 1;
    int column = 1;
    bool pastEnd = false;  // the last column was written: the cursor waits to wrap
  };
  // Everything the writer knows about the terminal; an update is worked out on a copy of it.
  struct State {
    std::vector<std::optional<Shown>> cells;
    std::optional<TerminalStyle> style;
    bool lineDrawing = false;
    std::optional<Position> cursor;
    std::optional<bool> cursorVisible;
  };
  class Painter;

  std::vector<Shown> encode(const TerminalGrid& wanted) const;
  // Erases the screen in the background most blanks have, where that keeps the background.
  std::optional<State> clearedFirst(const std::vector<Shown>& target, std::string& out) const;

  TerminalCapabilities capabilities_;
  GlyphEncoder encoder_;
  int rows_ = 0;
  int columns_ = 0;
  State state_;
};

}  // namespace supl
