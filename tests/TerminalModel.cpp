/*
 * Interprets terminal output byte by byte and applies it to a grid of cells. feed() is a state
 * machine whose state lives in members, so a sequence or a UTF-8 character may be split between
 * calls. Characters go through text() to put(), short escapes to escape() and control sequences to
 * control(). They share the cursor, the scrolling region and the pen, whose attributes put()
 * stamps into cells and whose background erases may use.
 */
#include "tests/TerminalModel.h"

#include <algorithm>

namespace supl {

namespace {

// The VT100 line-drawing set from ` to ~ (and 0, the block, as tmux shows it).
constexpr char32_t kLineDrawing[] = {U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘',
                                     U'┐', U'┌', U'└', U'┼', U'⎺', U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤',
                                     U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·'};

// Splits at ; and : and marks an omitted number as -1, so ";7" gives -1, 7. The list has at least
// one entry, which lets callers read p[0] unchecked. Other characters, such as a leading ?, are
// skipped.
std::vector<int> Parameters(const std::string& sequence) {
  std::vector<int> values(1, -1);
  for (char ch : sequence) {
    if (ch >= '0' && ch <= '9') {
      values.back() = (values.back() < 0 ? 0 : values.back() * 10) + (ch - '0');
    } else if (ch == ';' || ch == ':') {
      values.push_back(-1);
    }
  }
  return values;
}

// Zero counts as omitted here, so a cursor move by 0 moves by 1. Where 0 has its own meaning, as
// in the erase modes, callers read the value directly.
int Parameter(const std::vector<int>& values, std::size_t i, int otherwise) {
  return i < values.size() && values[i] > 0 ? values[i] : otherwise;
}

// The branches write one to four bytes by the size of the code point: U+2500 becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    out += static_cast<char>(0xC0 | (glyph >> 6));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else if (glyph < 0x10000) {
    out += static_cast<char>(0xE0 | (glyph >> 12));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (glyph >> 18));
    out += static_cast<char>(0x80 | ((glyph >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  }
}

}  // namespace

TerminalModel::TerminalModel(int rows, int columns, bool eraseKeepsColour, bool utf8)
    : rows_(rows),
      columns_(columns),
      eraseKeepsColour_(eraseKeepsColour),
      utf8_(utf8),
      cells_(static_cast<std::size_t>(rows * columns)),
      scrollBottom_(rows) {}

void TerminalModel::resize(int rows, int columns) {
  std::vector<ModelCell> cells(static_cast<std::size_t>(rows * columns));
  // The part common to both sizes is kept, anchored at the top left. at() still computes with the
  // old width here, so columns_ may change only after the copy.
  for (int row = 1; row <= std::min(rows, rows_); ++row) {
    for (int column = 1; column <= std::min(columns, columns_); ++column)
      cells[static_cast<std::size_t>((row - 1) * columns + column - 1)] = at(row, column);
  }
  cells_ = std::move(cells);
  rows_ = rows;
  columns_ = columns;
  scrollTop_ = 1;
  scrollBottom_ = rows;
  // Moving the cursor to its own position clamps it into the new size and drops a pending wrap.
  moveTo(cursorRow_, cursorColumn_);
}

std::string TerminalModel::rowText(int row) const {
  std::string out;
  for (int column = 1; column <= columns_; ++column) AppendUtf8(out, at(row, column).glyph);
  return out;
}

void TerminalModel::feed(std::string_view bytes) {
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    switch (parse_) {
      case Parse::Text:
        if (value == 0x1B) {
          parse_ = Parse::Escape;
          // Control sequences append to this text, so leftovers of the previous sequence must go
          // first.
          sequence_.clear();
        } else if (value < 0x20 || value == 0x7F) {
          text(value);
        } else if (!utf8_ || value < 0x80) {
          text(value);
        } else if (value >= 0xC0) {
          // The lead byte tells how many bytes follow, and the shifted mask keeps its data bits:
          // E2 leaves 2 with two to come, then 94 and 80 complete U+2500. A continuation byte that
          // nothing is waiting for is dropped.
          pendingBytes_ = value >= 0xF0 ? 3 : value >= 0xE0 ? 2 : 1;
          pending_ = value & (0x3F >> pendingBytes_);
        } else if (pendingBytes_ > 0) {
          pending_ = (pending_ << 6) | (value & 0x3F);
          if (--pendingBytes_ == 0) text(pending_);
        }
        break;
      case Parse::Escape:
        if (byte == '[') {
          parse_ = Parse::Control;
        } else if (byte == '(' || byte == ')') {
          // Remembers which bracket came, since the next byte decides the set: ( selects G0, )
          // selects G1.
          sequence_ = byte;
          parse_ = Parse::EscapeCharset;
        } else if (byte == 'P' || byte == '_' || byte == ']' || byte == '^') {
          parse_ = Parse::String;
        } else {
          parse_ = Parse::Text;
          escape(byte);
        }
        break;
      case Parse::EscapeCharset:
        graphics_[sequence_ == "(" ? 0 : 1] = byte == '0';
        parse_ = Parse::Text;
        break;
      case Parse::Control:
        // A byte from 0x40 to 0x7E ends the sequence and names the command; anything else is
        // collected as parameters.
        if (value >= 0x40 && value <= 0x7E) {
          parse_ = Parse::Text;
          control(byte);
        } else {
          sequence_ += byte;
        }
        break;
      case Parse::String:
        // A string ends with BEL or with ESC and a backslash; ESC before another byte resumes the
        // skipping.
        if (value == 0x1B) parse_ = Parse::StringEscape;
        if (value == 0x07) parse_ = Parse::Text;
        break;
      case Parse::StringEscape:
        parse_ = byte == '\\' ? Parse::Text : Parse::String;
        break;
    }
  }
}

void TerminalModel::text(char32_t glyph) {
  switch (glyph) {
    case '\r':
      cursorColumn_ = 1;
      pendingWrap_ = false;
      return;
    case '\n':
      lineFeed();
      return;
    case '\b':
      if (cursorColumn_ > 1) --cursorColumn_;
      pendingWrap_ = false;
      return;
    case '\t':
      // Tab stops lie at columns 9, 17, 25 and so on: columns 1 to 8 go to 9, column 9 goes to 17,
      // and the right margin is the limit.
      cursorColumn_ = std::min(columns_, (cursorColumn_ - 1) / 8 * 8 + 9);
      return;
    case 0x07:
      ++bells_;
      return;
    case 0x0E:
      shift_ = 1;
      return;
    case 0x0F:
      shift_ = 0;
      return;
    default:
      break;
  }
  if (glyph < 0x20 || glyph == 0x7F) return;
  if (graphics_[static_cast<std::size_t>(shift_)]) {
    // The table starts at the backquote, so q, 17 places later, gives the horizontal line.
    if (glyph >= U'`' && glyph <= U'~') glyph = kLineDrawing[glyph - U'`'];
    if (glyph == U'0') glyph = U'█';
  }
  put(glyph);
}

void TerminalModel::put(char32_t glyph) {
  // A glyph in the last column leaves the cursor there, and the wrap waits for the next glyph.
  // Thus filling the bottom right cell does not scroll the screen by itself.
  if (pendingWrap_) {
    pendingWrap_ = false;
    cursorColumn_ = 1;
    lineFeed();
  }
  ModelCell& cell = cells_[index(cursorRow_, cursorColumn_)];
  // Copies the attributes first; the pen's own glyph is a blank and must be replaced afterwards.
  cell = pen_;
  cell.glyph = glyph;
  lastPrinted_ = glyph;
  if (cursorColumn_ == columns_) {
    pendingWrap_ = true;
  } else {
    ++cursorColumn_;
  }
}

void TerminalModel::escape(char final) {
  switch (final) {
    case '7':
      saved_ = Saved{cursorRow_, cursorColumn_, pen_, graphics_, shift_};
      break;
    case '8':
      // The saved position is clamped again, because the screen may have shrunk since it was
      // saved.
      moveTo(saved_.row, saved_.column);
      pen_ = saved_.pen;
      graphics_ = saved_.graphics;
      shift_ = saved_.shift;
      break;
    case 'D':
      lineFeed();
      break;
    case 'E':
      cursorColumn_ = 1;
      lineFeed();
      break;
    // The size and the two construction settings survive; everything else starts over, including
    // the bell count.
    case 'c':
      *this = TerminalModel(rows_, columns_, eraseKeepsColour_, utf8_);
      break;
    default:
      break;  // keypad modes and the like change nothing shown
  }
}

void TerminalModel::control(char final) {
  const bool privateMode = !sequence_.empty() && (sequence_[0] == '?' || sequence_[0] == '>');
  const std::vector<int> p = Parameters(sequence_);
  const int n = Parameter(p, 0, 1);
  // Private sequences stop here so that their final byte is not taken for the ordinary command:
  // CSI >4;1m would otherwise turn on bold.
  if (privateMode) {
    if ((final == 'h' || final == 'l') && p[0] == 25) cursorVisible_ = final == 'h';
    if ((final == 'h' || final == 'l') && p[0] == 1049) {
      // The pen is reset before erasing, or its background colour would fill the screen. Switching
      // in either direction clears, as no second screen is kept.
      pen_ = ModelCell{};
      erase(0, 1, columns_);
    }
    return;
  }
  switch (final) {
    case 'H':
    case 'f':
      moveTo(Parameter(p, 0, 1), Parameter(p, 1, 1));
      break;
    case 'A':
      moveTo(cursorRow_ - n, cursorColumn_);
      break;
    case 'B':
      moveTo(cursorRow_ + n, cursorColumn_);
      break;
    case 'C':
      moveTo(cursorRow_, cursorColumn_ + n);
      break;
    case 'D':
      moveTo(cursorRow_, cursorColumn_ - n);
      break;
    case 'G':
    case '`':
      moveTo(cursorRow_, n);
      break;
    case 'd':
      moveTo(n, cursorColumn_);
      break;
    case 'K': {
      // Mode 0 erases from the cursor to the end of the row, 1 from the start through the cursor,
      // 2 the whole row.
      const int mode = std::max(p[0], 0);
      erase(cursorRow_, mode == 0 ? cursorColumn_ : 1, mode == 1 ? cursorColumn_ : columns_);
      break;
    }
    case 'J': {
      const int mode = std::max(p[0], 0);
      if (mode == 0) {
        erase(cursorRow_, cursorColumn_, columns_);
        for (int row = cursorRow_ + 1; row <= rows_; ++row) erase(row, 1, columns_);
      } else if (mode == 1) {
        for (int row = 1; row < cursorRow_; ++row) erase(row, 1, columns_);
        erase(cursorRow_, 1, cursorColumn_);
      } else {
        erase(0, 1, columns_);
      }
      break;
    }
    case 'X':
      erase(cursorRow_, cursorColumn_, std::min(columns_, cursorColumn_ + n - 1));
      break;
    case 'b':
      // lastPrinted_ is already translated from the line-drawing set, so it goes to put() and not
      // through text() again.
      for (int i = 0; i < n; ++i) put(lastPrinted_);
      break;
    case '@': {
      // Runs from the right so that no cell is overwritten before it is copied. On 80 columns with
      // the cursor at 10 and n 3, columns 13 to 80 take 10 to 77, and 10 to 12 are blanked.
      for (int column = columns_; column >= cursorColumn_ + n; --column)
        cells_[index(cursorRow_, column)] = at(cursorRow_, column - n);
      erase(cursorRow_, cursorColumn_, std::min(columns_, cursorColumn_ + n - 1));
      break;
    }
    case 'P': {
      // Runs from the left for the same reason: in that example 10 to 77 take 13 to 80, and 78 to
      // 80 are blanked. When n exceeds the rest of the row, the loop does nothing and the erase
      // starts at the cursor.
      for (int column = cursorColumn_; column <= columns_ - n; ++column)
        cells_[index(cursorRow_, column)] = at(cursorRow_, column + n);
      erase(cursorRow_, std::max(cursorColumn_, columns_ - n + 1), columns_);
      break;
    }
    case 'm':
      attributes(p);
      break;
    case 'r':
      // Without parameters the region is the whole screen again.
      scrollTop_ = Parameter(p, 0, 1);
      scrollBottom_ = std::min(Parameter(p, 1, rows_), rows_);
      moveTo(1, 1);
      break;
    default:
      break;  // modes, reports and window operations change nothing shown
  }
}

void TerminalModel::attributes(const std::vector<int>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    // An omitted value means 0, so a bare CSI m resets the pen.
    const int value = std::max(p[i], 0);
    if (value == 0) {
      pen_ = ModelCell{};
    } else if (value == 1) {
      pen_.bold = true;
    } else if (value == 22) {
      pen_.bold = false;
    } else if (value == 5) {
      pen_.blink = true;
    } else if (value == 25) {
      pen_.blink = false;
    } else if (value == 7) {
      pen_.reverse = true;
    } else if (value == 27) {
      pen_.reverse = false;
    } else if (value >= 30 && value <= 37) {
      pen_.foreground = value - 30;
    } else if (value == 39) {
      pen_.foreground = -1;
    } else if (value >= 40 && value <= 47) {
      pen_.background = value - 40;
    } else if (value == 49) {
      pen_.background = -1;
    } else if (value >= 90 && value <= 97) {
      // Bright colours follow the eight basic ones: 91 is stored as 9.
      pen_.foreground = value - 90 + 8;
    } else if (value >= 100 && value <= 107) {
      pen_.background = value - 100 + 8;
    } else if ((value == 38 || value == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (value == 38 ? pen_.foreground : pen_.background) = p[i + 2];
      // Skips the 5 and the colour number, which would otherwise be read as attributes: 38;5;1
      // would also set blink and bold.
      i += 2;
    }
  }
}

// An erased cell takes at most the background from the pen, never bold, blink or reverse.
ModelCell TerminalModel::blank() const {
  ModelCell cell;
  if (eraseKeepsColour_) cell.background = pen_.background;
  return cell;
}

// row 0: every row.
void TerminalModel::erase(int row, int fromColumn, int toColumn) {
  const int first = row == 0 ? 1 : row;
  const int last = row == 0 ? rows_ : row;
  for (int r = first; r <= last; ++r) {
    for (int column = fromColumn; column <= toColumn; ++column) cells_[index(r, column)] = blank();
  }
  pendingWrap_ = false;
}

void TerminalModel::lineFeed() {
  pendingWrap_ = false;
  // Only the bottom row of the scrolling region scrolls. A cursor below the region moves down and
  // stops at the last row of the screen.
  if (cursorRow_ == scrollBottom_) {
    scrollUp();
  } else if (cursorRow_ < rows_) {
    ++cursorRow_;
  }
}

void TerminalModel::scrollUp() {
  // Copies from the top down, so each row is read before it is replaced. The region's top row is
  // lost, and rows outside the region stay.
  for (int row = scrollTop_; row < scrollBottom_; ++row) {
    for (int column = 1; column <= columns_; ++column) cells_[index(row, column)] = at(row + 1, column);
  }
  erase(scrollBottom_, 1, columns_);
}

void TerminalModel::moveTo(int row, int column) {
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorColumn_ = std::clamp(column, 1, columns_);
  // Without this, the next glyph would wrap to a new row instead of landing at the new position.
  pendingWrap_ = false;
}

}  // namespace supl
