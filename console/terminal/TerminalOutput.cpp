/*
 * Works out the bytes for an update by comparing the encoded grid with a record of what the
 * terminal shows. A Painter walks the rows, and whatever it appends to the output it also enters
 * in the State it was given, because later choices of move, style and fill rest on that record.
 * Each update is tried from the present contents and, where erasing keeps the colour, also from a
 * cleared screen; the shorter result is returned and its State kept. The caller has to send the
 * returned bytes in full and in order, or the record no longer matches the terminal.
 */
#include "console/terminal/TerminalOutput.h"

#include <algorithm>
#include <map>
#include <utility>

namespace supl {

namespace {

// Keeps the shortest of the ways offered.
class Shortest {
 public:
  void offer(std::string way) {
    // On equal length the way offered first stays.
    if (!best_ || way.size() < best_->size()) best_ = std::move(way);
  }
  // A way that is not possible comes as nullopt and is passed over, so best() is empty only when
  // no way was possible.
  void offer(const std::optional<std::string>& way) {
    if (way) offer(*way);
  }
  const std::optional<std::string>& best() const { return best_; }

 private:
  std::optional<std::string> best_;
};

std::string Repeated(const std::string& sequence, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += sequence;
  return out;
}

}  // namespace

// Works out one update on a state of the terminal, appending the bytes to out.
class TerminalOutput::Painter {
 public:
  // Holds references to target, state and out, so they must outlive the painter; state and out
  // change as it paints.
  Painter(const TerminalCapabilities& capabilities, int rows, int columns, const std::vector<Shown>& target,
          State& state, std::string& out)
      : c_(capabilities), rows_(rows), columns_(columns), target_(target), state_(state), out_(out) {}

  void hideCursor(const TerminalCursor& cursor) {
    // After release() the visibility is unknown, which does not equal false, so the hiding
    // sequence is sent again.
    if (cursor.visible || state_.cursorVisible == false) return;
    out_ += c_.cursorHidden;
    state_.cursorVisible = false;
  }

  void paintRows() {
    for (int row = 1; row <= rows_; ++row) paintRow(row);
  }

  void placeCursor(const TerminalCursor& cursor) {
    if (!cursor.visible) return;
    // Comes after painting, since every cell written moves the cursor. A position outside the
    // terminal is brought to its nearest edge.
    moveTo(std::clamp(cursor.row, 1, rows_), std::clamp(cursor.column, 1, columns_));
    if (state_.cursorVisible == true) return;
    out_ += c_.cursorShown;
    state_.cursorVisible = true;
  }

 private:
  // A blank shows no foreground, so a blank that differs only there counts as unchanged and costs
  // no bytes.
  static bool LookAlike(const Shown& a, const Shown& b) {
    if (a.glyph != b.glyph) return false;
    return a.glyph.blank() ? BlanksLookAlike(a.style, b.style) : a.style == b.style;
  }

  std::size_t index(int row, int column) const { return static_cast<std::size_t>((row - 1) * columns_ + column - 1); }
  const Shown& wanted(int row, int column) const { return target_[index(row, column)]; }
  std::optional<Shown>& shown(int row, int column) { return state_.cells[index(row, column)]; }
  const std::optional<Shown>& shown(int row, int column) const { return state_.cells[index(row, column)]; }

  // A terminal that wraps at once (am without xenl) would scroll after its bottom-right cell.
  bool writable(int row, int column) const {
    return !(c_.autoMargins && !c_.lateWrap && row == rows_ && column == columns_);
  }

  bool changed(int row, int column) const {
    // The cell that must not be written counts as unchanged, so painting passes over it on every
    // update.
    if (!writable(row, column)) return false;
    const std::optional<Shown>& now = shown(row, column);
    return !now || !LookAlike(*now, wanted(row, column));
  }

  bool colour() const { return c_.colourMode != ColourMode::Monochrome; }
  bool erasesInColour() const { return c_.eraseKeepsColour && colour(); }

  // Goes from left to right, so cells left of the cursor are already as wanted and can be written
  // again as a way of moving. paintBlanks may cover several columns at once and says where to go
  // on.
  void paintRow(int row) {
    int column = 1;
    while (column <= columns_) {
      if (!changed(row, column)) {
        ++column;
        continue;
      }
      moveTo(row, column);
      if (wanted(row, column).glyph.blank()) {
        column = paintBlanks(row, column);
      } else {
        writeCell(row, column);
        ++column;
      }
    }
  }

  void writeCell(int row, int column) {
    const Shown& cell = wanted(row, column);
    setLineDrawing(cell.glyph.lineDrawing);
    setStyle(cell.style);
    out_.append(cell.glyph.bytes.data(), cell.glyph.length);
    shown(row, column) = cell;
    advancePast(row, column);
  }

  // Keeps the recorded cursor in step with the terminal. After column 80 of 80 it stays there
  // without automatic margins, stays there waiting to wrap with late wrap, and otherwise stands at
  // column 1 of the next row. That last case cannot leave the bottom row, because writable()
  // excludes its last cell.
  void advancePast(int row, int column) {
    if (column < columns_) {
      state_.cursor = Position{row, column + 1, false};
    } else if (!c_.autoMargins) {
      state_.cursor = Position{row, columns_, false};
    } else if (c_.lateWrap) {
      state_.cursor = Position{row, columns_, true};
    } else {
      state_.cursor = Position{row + 1, 1, false};
    }
  }

  void setStyle(const TerminalStyle& style) {
    out_ += StyleChange(c_, state_.style, style);
    state_.style = style;
  }

  void setLineDrawing(bool on) {
    if (on == state_.lineDrawing) return;
    out_ += on ? c_.lineDrawingOn : c_.lineDrawingOff;
    state_.lineDrawing = on;
  }

  // ---- Blanks --------------------------------------------------------------------------------

  // Paints the changed cells of the run of alike blanks that starts at column; returns the column
  // after what it painted.
  int paintBlanks(int row, int column) {
    const Shown& blank = wanted(row, column);
    int end = column;
    // The run takes in unchanged blanks too, since filling across them can be shorter than moving
    // over them.
    while (end < columns_ && writable(row, end + 1) && wanted(row, end + 1).glyph.blank() &&
           BlanksLookAlike(wanted(row, end + 1).style, blank.style))
      ++end;
    // Unchanged blanks at the run's end are not filled: with a run from 10 to 40 and changes at
    // 10, 12 and 30, the count is 21.
    int lastChanged = column;
    for (int k = column; k <= end; ++k) {
      if (changed(row, k)) lastChanged = k;
    }
    // 0 means nothing more is to be painted on this row, so the cursor's place after the fill
    // costs nothing.
    int next = 0;  // the next changed cell of the row after the run
    for (int k = end + 1; k <= columns_ && next == 0; ++k) {
      if (changed(row, k)) next = k;
    }
    setLineDrawing(false);
    setStyle(blankStyle(blank.style, next == 0 ? std::nullopt : std::optional(wanted(row, next).style)));
    const int count = lastChanged - column + 1;

    // Each way of filling the blanks, with the cursor's column afterwards.
    struct Fill {
      std::string bytes;
      int cursorColumn;
      int through;  // the last column it fills
    };
    // Spaces work on any terminal, so there is always at least one way to choose.
    std::vector<Fill> fills = {{std::string(static_cast<std::size_t>(count), ' '), lastChanged + 1, lastChanged}};
    if (count >= 2 && !c_.repeat.empty())
      fills.push_back({Expand(c_.repeat, ' ', count), lastChanged + 1, lastChanged});
    // Erasing leaves the cursor at the run's start, so the move to the next cell is part of its
    // price. For columns 10 to 29 with the next change at 30, spaces cost 20 bytes and no move; a
    // 5-byte erase and a 5-byte move forward cost 10.
    if (erasesInColour() && !c_.eraseCharacters.empty())
      fills.push_back({Expand(c_.eraseCharacters, count), column, lastChanged});
    // Allowed only when the run reaches the last column, as this erases everything up to there.
    if (erasesInColour() && end == columns_ && !c_.clearToEndOfLine.empty())
      fills.push_back({c_.clearToEndOfLine, column, columns_});
    // Points into fills, so no way may be added from here on.
    const Fill* best = nullptr;
    std::size_t bestCost = 0;
    for (const Fill& fill : fills) {
      const std::size_t cost = fill.bytes.size() + (next == 0 ? 0 : moveCost(row, fill.cursorColumn, next));
      if (best == nullptr || cost < bestCost) {
        best = &fill;
        bestCost = cost;
      }
    }
    out_ += best->bytes;
    // Records the style really used, which may differ from the wanted one in what a blank does not
    // show.
    for (int k = column; k <= best->through; ++k) shown(row, k) = Shown{blank.glyph, *state_.style};
    // The fill wrote the last column, so the cursor now stands where the terminal's margins put
    // it.
    if (best->cursorColumn > columns_) {
      advancePast(row, columns_);
    } else {
      state_.cursor = Position{row, best->cursorColumn, false};
    }
    return best->through + 1;
  }

  // The attributes to write blanks in: the ones set already when they show the same; else the
  // cheapest of the blank's own, the present ones in the blank's background, and those of the
  // cell that comes next (so that it needs no change of its own).
  TerminalStyle blankStyle(const TerminalStyle& blank, const std::optional<TerminalStyle>& next) const {
    if (state_.style && BlanksLookAlike(*state_.style, blank)) return *state_.style;
    std::vector<TerminalStyle> candidates = {blank};
    // With a different reverse setting the present attributes would not look like the blank,
    // whatever the background.
    if (state_.style && colour() && state_.style->reverse == blank.reverse) {
      TerminalStyle kept = *state_.style;
      kept.background = blank.background;
      candidates.push_back(kept);
    }
    if (next && BlanksLookAlike(*next, blank)) candidates.push_back(*next);
    const TerminalStyle* best = nullptr;
    std::size_t bestCost = 0;
    for (const TerminalStyle& candidate : candidates) {
      // Counts the change to the candidate and the one from it to the next cell, so a dearer first
      // step can win if it saves the second.
      std::size_t cost = StyleChange(c_, state_.style, candidate).size();
      if (next) cost += StyleChange(c_, candidate, *next).size();
      if (best == nullptr || cost < bestCost) {
        best = &candidate;
        bestCost = cost;
      }
    }
    return *best;
  }

  // What moving along a row costs at least, for choosing how to fill blanks.
  std::size_t moveCost(int row, int from, int to) const {
    if (from == to) return 0;
    Shortest way;
    way.offer(Expand(c_.cursorAddress, row - 1, to - 1));
    if (!c_.column.empty()) way.offer(Expand(c_.column, to - 1));
    if (to > from && !c_.forward.empty()) way.offer(Expand(c_.forward, to - from));
    return way.best() ? way.best()->size() : 0;
  }

  // ---- Cursor moves --------------------------------------------------------------------------

  void moveTo(int row, int column) {
    const std::optional<Position>& at = state_.cursor;
    // A cursor waiting to wrap is recorded at the last column but does not count as being there,
    // so a move is sent even to that same cell.
    if (at && !at->pastEnd && at->row == row && at->column == column) return;
    out_ += shortestMove(row, column);
    state_.cursor = Position{row, column, false};
  }

  std::string shortestMove(int row, int column) const {
    Shortest way;
    // Terminfo counts rows and columns from 0, the painter from 1.
    if (!c_.cursorAddress.empty()) way.offer(Expand(c_.cursorAddress, row - 1, column - 1));
    if (row == 1 && column == 1 && !c_.home.empty()) way.offer(c_.home);
    // With the cursor's position unknown, only the absolute moves above can be used.
    if (state_.cursor) {
      const Position& at = *state_.cursor;
      const bool canGoDown = !c_.downOne.empty() && row > at.row && row - at.row <= 4;
      const std::string down = canGoDown ? Repeated(c_.downOne, row - at.row) : std::string();
      // From the end of row 5 to the start of row 6, a carriage return and a line feed take 2
      // bytes where an absolute move such as ESC [6;1H takes 6.
      if (at.pastEnd) {
        // Where the cursor stands is clear again after a carriage return and a line feed.
        if (row == at.row + 1 && canGoDown && !c_.carriageReturn.empty())
          way.offer(Along(c_.carriageReturn + down, along(row, 1, column)));
      } else if (row == at.row) {
        way.offer(along(row, at.column, column));
      } else {
        // The row is changed first, so along() judges the cells of the row the cursor is to end
        // on.
        if (canGoDown) {
          way.offer(Along(down, along(row, at.column, column)));
          if (!c_.carriageReturn.empty()) way.offer(Along(c_.carriageReturn + down, along(row, 1, column)));
        }
        if (!c_.row.empty()) way.offer(Along(Expand(c_.row, row - 1), along(row, at.column, column)));
      }
    }
    return way.best().value_or(std::string());
  }

  // Joins two legs of a move; when the second is impossible the whole is, so half a move is never
  // offered.
  static std::optional<std::string> Along(const std::string& first, const std::optional<std::string>& then) {
    if (!then) return std::nullopt;
    return first + *then;
  }

  // The shortest way along a row from one column to another.
  std::optional<std::string> along(int row, int from, int to) const {
    // An empty string is a move that costs nothing; nullopt would mean there is no way.
    if (from == to) return std::string();
    Shortest way;
    if (to > from) {
      if (to == from + 1 && !c_.forwardOne.empty()) way.offer(c_.forwardOne);
      if (!c_.forward.empty()) way.offer(Expand(c_.forward, to - from));
      // Over two one-byte cells this takes 2 bytes, where ESC [2C takes 4.
      way.offer(writtenAgain(row, from, to));
    } else if (from - to <= 4 && !c_.backOne.empty()) {
      way.offer(Repeated(c_.backOne, from - to));
    }
    if (!c_.carriageReturn.empty() && from != 1) {
      if (to == 1) way.offer(c_.carriageReturn);
      way.offer(Along(c_.carriageReturn, writtenAgain(row, 1, to)));
      if (to > 1 && !c_.forward.empty()) way.offer(c_.carriageReturn + Expand(c_.forward, to - 1));
    }
    if (!c_.column.empty()) way.offer(Expand(c_.column, to - 1));
    return way.best();
  }

  // The cells from one column up to another written again as they are, where the attributes set
  // now show them unchanged.
  std::optional<std::string> writtenAgain(int row, int from, int to) const {
    if (!state_.style) return std::nullopt;
    std::string bytes;
    // Stops before the target column, so the last column is never written here and the cursor
    // cannot wrap.
    for (int column = from; column < to; ++column) {
      const std::optional<Shown>& now = shown(row, column);
      // A cell still to be changed cannot be used: writing its old content would be no step
      // towards the wanted one.
      if (!now || !LookAlike(*now, wanted(row, column))) return std::nullopt;
      if (now->glyph.lineDrawing != state_.lineDrawing) return std::nullopt;
      // Blanks need only the same background and reverse setting; other characters need the whole
      // style to match.
      const bool sameLook =
          now->glyph.blank() ? BlanksLookAlike(*state_.style, now->style) : *state_.style == now->style;
      if (!sameLook) return std::nullopt;
      bytes.append(now->glyph.bytes.data(), now->glyph.length);
    }
    return bytes;
  }

  const TerminalCapabilities& c_;
  int rows_;
  int columns_;
  const std::vector<Shown>& target_;
  State& state_;
  std::string& out_;
};

TerminalOutput::TerminalOutput(TerminalCapabilities capabilities, GlyphEncoder encoder)
    : capabilities_(std::move(capabilities)), encoder_(std::move(encoder)) {
  // The size is still 0x0, so the first update of a real grid calls forget(), which makes the
  // style unknown and has everything sent.
  state_.style = TerminalStyle{};
  state_.cursorVisible = false;
}

std::string TerminalOutput::update(const TerminalGrid& wanted, const TerminalCursor& cursor) {
  if (wanted.rows() != rows_ || wanted.columns() != columns_) {
    rows_ = wanted.rows();
    columns_ = wanted.columns();
    forget();
  }
  const std::vector<Shown> target = encode(wanted);

  std::string cleared;
  // Has to run before the painter below, which changes state_ itself; this one works on a copy.
  std::optional<State> fromBlank = clearedFirst(target, cleared);
  if (fromBlank) {
    Painter painter(capabilities_, rows_, columns_, target, *fromBlank, cleared);
    painter.hideCursor(cursor);
    painter.paintRows();
    painter.placeCursor(cursor);
  }
  std::string out;
  Painter painter(capabilities_, rows_, columns_, target, state_, out);
  painter.hideCursor(cursor);
  painter.paintRows();
  painter.placeCursor(cursor);
  // On equal length the update without clearing is used. When clearing wins, its State must
  // replace state_, which by now describes the bytes that are thrown away.
  if (fromBlank && cleared.size() < out.size()) {
    state_ = std::move(*fromBlank);
    return cleared;
  }
  return out;
}

// Row by row, in the order Painter::index() counts on; rows_ and columns_ must already be those of
// the grid.
std::vector<TerminalOutput::Shown> TerminalOutput::encode(const TerminalGrid& wanted) const {
  std::vector<Shown> target;
  target.reserve(static_cast<std::size_t>(rows_ * columns_));
  for (int row = 1; row <= rows_; ++row) {
    for (int column = 1; column <= columns_; ++column) {
      const TerminalCell& cell = wanted.at(row, column);
      target.push_back(Shown{encoder_.encode(cell.glyph), StyleFor(cell, capabilities_.colourMode)});
    }
  }
  return target;
}

std::optional<TerminalOutput::State> TerminalOutput::clearedFirst(const std::vector<Shown>& target,
                                                                  std::string& out) const {
  const TerminalCapabilities& c = capabilities_;
  if (!c.eraseKeepsColour || c.colourMode == ColourMode::Monochrome || c.clearScreen.empty()) return std::nullopt;
  std::map<int, int> blanksIn;  // background -> how many blanks want it
  const Shown* mostCommon = nullptr;
  for (const Shown& cell : target) {
    if (!cell.glyph.blank()) continue;
    const int count = ++blanksIn[cell.style.background];
    // The blank kept stands for its background. Another one takes over only with a higher count,
    // so on a tie the background that got there first stays.
    if (mostCommon == nullptr || count > blanksIn[mostCommon->style.background]) mostCommon = &cell;
  }
  if (mostCommon == nullptr) return std::nullopt;
  State state = state_;
  TerminalStyle style = mostCommon->style;
  // Keeping the present attributes and changing only the background makes for a shorter sequence.
  // With reverse set, the erased cells would not look like the wanted blanks.
  if (state.style && !state.style->reverse) {
    style = *state.style;
    style.background = mostCommon->style.background;
  }
  // The style goes out before the clearing, which fills the screen with the background set at that
  // moment.
  out += StyleChange(c, state.style, style);
  out += c.clearScreen;
  state.style = style;
  state.cells.assign(target.size(), Shown{mostCommon->glyph, style});
  state.cursor = Position{1, 1, false};
  return state;
}

// Unknown cells all count as changed, an unknown style forces a full reset, and an unknown
// position forces an absolute move. The cursor's visibility and the line-drawing setting stay on
// record.
void TerminalOutput::forget() {
  state_.cells.assign(static_cast<std::size_t>(rows_ * columns_), std::nullopt);
  state_.style.reset();
  state_.cursor.reset();
}

std::string TerminalOutput::release() {
  std::string out;
  // Needed separately, because allAttributesOff leaves the line-drawing set alone. The cells and
  // the cursor's position stay on record, so forget() is needed too if something else draws before
  // the next update.
  if (state_.lineDrawing) out += capabilities_.lineDrawingOff;
  out += capabilities_.allAttributesOff;
  out += capabilities_.defaultColours;
  state_.lineDrawing = false;
  state_.style = TerminalStyle{};
  state_.cursorVisible.reset();  // whoever takes the terminal next may show or hide it
  return out;
}

}  // namespace supl
