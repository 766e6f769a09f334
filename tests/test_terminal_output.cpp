// The screen writer: what it sends makes each kind of terminal show exactly the wanted cells, and
// it sends no more than the cells that look different need.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>

#include "console/terminal/TerminalOutput.h"
#include "tests/TerminalDescription.h"
#include "tests/TerminalModel.h"

namespace supl {
namespace {

// Runs the writer against a model of a terminal and compares what the model then shows with the
// grid that was asked for. show() passes a grid to the writer, feeds the resulting bytes to the
// model and returns them, so a test can check both the picture and its cost. The writer sends
// differences from what it sent before, so successive frames of a test must go through the same
// object. ExpectShows then reads the model back cell by cell.
struct Written {
  // Has to stay the first member: members are initialised in the order they are declared, and the
  // other two are built from it.
  TerminalCapabilities capabilities;
  TerminalOutput output;
  TerminalModel terminal;

  // The utf8 flag goes to the encoder and to the model alike, so that both agree on how bytes form
  // characters.
  Written(const char* terminalType, int rows, int columns, bool utf8 = true)
      : capabilities(CapabilitiesOf(terminalType)),
        output(capabilities, GlyphEncoder(utf8, capabilities.lineDrawing)),
        terminal(rows, columns, capabilities.eraseKeepsColour, utf8) {
    // What a terminal shows before the first update is unknown: here, something no frame has.
    terminal.feed("\x1b[?25l\x1b[45m\x1b[2J");
    // One character for each cell; a cell that the first update leaves out keeps its question mark
    // and fails the comparison.
    for (int i = 0; i < rows * columns; ++i) terminal.feed("?");
  }

  // Every update has to reach the model. Bytes dropped here would leave the writer believing in a
  // screen that the model does not show.
  std::string show(const TerminalGrid& grid, const TerminalCursor& cursor = {}) {
    std::string bytes = output.update(grid, cursor);
    terminal.feed(bytes);
    return bytes;
  }
};

// Whether the terminal shows the cell as the writer was asked to: the character, and its colours
// (of a blank only what shows).
void ExpectShows(const Written& w, const TerminalGrid& grid) {
  for (int row = 1; row <= grid.rows(); ++row) {
    for (int column = 1; column <= grid.columns(); ++column) {
      const TerminalCell& cell = grid.at(row, column);
      const ModelCell& shown = w.terminal.at(row, column);
      // The expected colours are first reduced to what this terminal's colour mode can show, so
      // one grid serves for colour and monochrome types.
      const TerminalStyle style = StyleFor(cell, w.capabilities.colourMode);
      const TerminalStyle shownStyle{static_cast<std::int8_t>(shown.foreground),
                                     static_cast<std::int8_t>(shown.background), shown.bold, shown.reverse,
                                     shown.blink};
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      // A fatal failure leaves this function but not its caller; callers that must stop wrap the
      // call in ASSERT_NO_FATAL_FAILURE.
      ASSERT_EQ(static_cast<std::uint32_t>(shown.glyph), static_cast<std::uint32_t>(cell.glyph));
      if (cell.glyph == U' ') {
        ASSERT_TRUE(BlanksLookAlike(shownStyle, style));
      } else {
        ASSERT_EQ(shownStyle, style);
      }
    }
  }
}

// Writes one cell per character to the right of the start. Nothing here wraps or clips, so the
// text has to end within the row.
void Put(TerminalGrid& grid, int row, int column, int fg, int bg, std::u32string_view text) {
  for (char32_t glyph : text) {
    grid.at(row, column++) = TerminalCell{glyph, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
  }
}

TerminalGrid Filled(int rows, int columns, int fg, int bg) {
  return TerminalGrid(rows, columns, TerminalCell{U' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)});
}

// Between them these types cover erasing that keeps the background (xterm-256color, linux),
// erasing that does not (the tmux and screen types), and no colour at all (vt220).
const char* const kTerminalTypes[] = {"xterm", "xterm-256color", "tmux-256color", "screen-256color", "linux", "vt220"};

// Frames of random changes: boxes, texts, blanks in other colours, a cursor here and there.
TEST(TerminalOutputTest, EveryTerminalShowsEveryFrameExactly) {
  // The blank stands here three times among 25 characters, so about one cell in eight becomes a
  // blank, which the writer may treat more loosely than text.
  const std::u32string glyphs = U"   AZaz09─│┌┐└┘═║╔╗╚╝▒█é·";
  struct Size {
    int rows;
    int columns;
  };
  for (const char* terminalType : kTerminalTypes) {
    for (const Size size : {Size{25, 80}, Size{24, 80}, Size{30, 100}}) {
      SCOPED_TRACE(std::string(terminalType) + " " + std::to_string(size.columns) + "x" + std::to_string(size.rows));
      Written w(terminalType, size.rows, size.columns);
      // A fixed seed, set anew for each terminal and size, makes a failing frame repeatable and
      // gives every type the same frames at a given size.
      std::mt19937 random(7);
      auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
      TerminalGrid grid = Filled(size.rows, size.columns, 7, 0);
      for (int frame = 0; frame < 40; ++frame) {
        // Frames 0, 10, 20 and 30 make one change that reaches down to the last row; the others
        // make one to six changes of a single row.
        const int changes = frame % 10 == 0 ? 1 : pick(1, 6);
        for (int i = 0; i < changes; ++i) {
          const int row = pick(1, size.rows);
          const int column = pick(1, size.columns);
          // Keeps the run inside the row: starting at column 80 of 80, the length can only be 1.
          const int length = pick(1, size.columns - column + 1);
          const int fg = pick(0, 31);
          const int bg = pick(0, 7);
          const int rows = frame % 10 == 0 ? size.rows - row + 1 : 1;  // now and then a whole area
          for (int r = row; r < row + rows; ++r) {
            // Odd changes keep one text colour for the whole run, even ones pick a colour for each
            // cell, so both long runs and constant colour switches are tried.
            for (int c = column; c < column + length; ++c)
              grid.at(r, c) =
                  TerminalCell{glyphs[static_cast<std::size_t>(pick(0, static_cast<int>(glyphs.size()) - 1))],
                               static_cast<std::uint8_t>(i % 2 ? fg : pick(0, 31)), static_cast<std::uint8_t>(bg)};
          }
        }
        const TerminalCursor cursor{pick(1, size.rows), pick(1, size.columns), frame % 3 == 0};
        w.show(grid, cursor);
        ASSERT_NO_FATAL_FAILURE(ExpectShows(w, grid)) << "frame " << frame;
        // The position counts only while the cursor is shown; a hidden one may be left anywhere.
        if (cursor.visible) {
          EXPECT_TRUE(w.terminal.cursorVisible());
          EXPECT_EQ(w.terminal.cursorRow(), cursor.row);
          EXPECT_EQ(w.terminal.cursorColumn(), cursor.column);
        } else {
          EXPECT_FALSE(w.terminal.cursorVisible());
        }
      }
      // The grid has not changed since the last frame, so without forget() the writer would find
      // nothing to send and the red screen fed next would remain.
      w.output.forget();
      w.terminal.feed("\x1b[41m\x1b[2J");
      w.show(grid);
      ASSERT_NO_FATAL_FAILURE(ExpectShows(w, grid)) << "after forgetting";
    }
  }
}

// A menu screen: blue, a light grey box, a light bar.
TerminalGrid MenuScreen(int lit) {
  TerminalGrid grid = Filled(25, 80, 14, 1);
  for (int row = 5; row <= 14; ++row) Put(grid, row, 18, 0, 7, std::u32string(46, U' '));
  Put(grid, 8, 22, 0, 7, U"FIRST ITEM ----- PRESS 1");
  Put(grid, 9, 22, 0, 7, U"SECOND ITEM ---- PRESS 2");
  // Has to come after the two plain items, since it overwrites one of them: lit 1 is row 8, lit 2
  // is row 9.
  Put(grid, 7 + lit, 22, 14, 1, lit == 1 ? U"FIRST ITEM ----- PRESS 1" : U"SECOND ITEM ---- PRESS 2");
  return grid;
}

TEST(TerminalOutputTest, ALightBarMoveSendsTheTwoChangedRunsInOneSequenceOfColoursEach) {
  for (const char* terminalType : {"tmux-256color", "xterm-256color"}) {
    SCOPED_TRACE(terminalType);
    Written w(terminalType, 25, 80);
    w.show(MenuScreen(1));
    const std::string moved = w.show(MenuScreen(2));
    ExpectShows(w, MenuScreen(2));
    // Text colour 14 on background 1 goes out as codes 93 and 44, bright yellow on blue.
    EXPECT_NE(moved.find("\x1b[93;44mSECOND ITEM ---- PRESS 2"), std::string::npos) << moved;
    // At most a cursor move, a colour sequence and the text of each row.
    EXPECT_LE(moved.size(), 2 * (7 + 8 + 24u)) << moved;
    EXPECT_EQ(w.show(MenuScreen(2)), "");
  }
}

TEST(TerminalOutputTest, BlanksThatDifferOnlyInTheirTextColourAreNotSentAgain) {
  Written w("tmux-256color", 25, 80);
  w.show(Filled(25, 80, 14, 1));
  EXPECT_EQ(w.show(Filled(25, 80, 15, 1)), "");
  // Without colour a blank shows only whether it is in reverse video.
  Written mono("vt220", 25, 80);
  mono.show(Filled(25, 80, 14, 1));
  EXPECT_EQ(mono.show(Filled(25, 80, 0, 3)), "");
}

TEST(TerminalOutputTest, ErasesOnlyWhereErasingKeepsTheBackground) {
  TerminalGrid text = Filled(25, 80, 14, 1);
  for (int row = 1; row <= 25; ++row) Put(text, row, 1, 14, 1, U"SOME TEXT ON EVERY ROW OF THE SCREEN");
  // Text colour 15 instead of 14 makes every cell differ in value, yet only the 36 columns that
  // held text look different.
  const TerminalGrid cleared = Filled(25, 80, 15, 1);
  struct Case {
    const char* terminalType;
    bool erases;
  };
  for (const Case& c : {Case{"xterm-256color", true}, Case{"linux", true}, Case{"tmux-256color", false},
                        Case{"screen-256color", false}}) {
    SCOPED_TRACE(c.terminalType);
    Written w(c.terminalType, 25, 80);
    w.show(text);
    const std::string bytes = w.show(cleared);
    ExpectShows(w, cleared);
    // J, K and X end the sequences that erase in the display, in the line and a number of
    // characters. Where erasing loses the background, the blue blanks have to be written out.
    EXPECT_EQ(std::regex_search(bytes, std::regex("\x1b\\[[0-9]*[JKX]")), c.erases) << bytes;
    // 25 rows of 36 blanks: a cursor move and the blanks (or an erase) each.
    EXPECT_LE(bytes.size(), c.erases ? 25u * 8 : 25u * (7 + 36));
  }
}

TEST(TerminalOutputTest, BoxesGoThroughTheLineDrawingSetWhenTheCharacterSetLacksThem) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");  // ASCII only
  Written w("xterm", 25, 80, /*utf8=*/false);
  TerminalGrid grid = Filled(25, 80, 7, 0);
  Put(grid, 2, 3, 7, 0, U"┌─┐A");
  const std::string bytes = w.show(grid);
  // ESC(0 selects the line drawing set, in which l, q and k are the corner, the line and the other
  // corner; ESC(B returns to ASCII before the A, which would otherwise be sent under the wrong
  // set.
  EXPECT_NE(bytes.find("\x1b(0lqk\x1b(BA"), std::string::npos);
  ExpectShows(w, grid);
  // The attributes and the character set are given back.
  Put(grid, 2, 6, 15, 0, U"═");
  w.show(grid);
  const std::string released = w.output.release();
  // The X lands right after the double line just drawn, so its cell shows the state that release()
  // left behind: the default text colour, -1, and no bold.
  w.terminal.feed(released + "X");
  EXPECT_EQ(w.terminal.at(2, 7).glyph, U'X');
  EXPECT_EQ(w.terminal.at(2, 7).foreground, -1);
  EXPECT_FALSE(w.terminal.at(2, 7).bold);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_CTYPE, locale.c_str());
}

TEST(TerminalOutputTest, NoColorSetAndNotEmptyDrawsAsOnATerminalWithoutColour) {
  struct Case {
    const char* noColour;  // nullptr: not set
    ColourMode mode;
  };
  for (const Case& c : {Case{"1", ColourMode::Monochrome}, Case{"", ColourMode::SixteenColours},
                        Case{nullptr, ColourMode::SixteenColours}}) {
    // The variable outlives a round of the loop: without the unsetenv branch, the third case would
    // still see the empty value from the second.
    if (c.noColour != nullptr) {
      ::setenv("NO_COLOR", c.noColour, 1);
    } else {
      ::unsetenv("NO_COLOR");
    }
    EXPECT_EQ(CapabilitiesOf("xterm-256color").colourMode, c.mode) << (c.noColour ? c.noColour : "unset");
  }
  ::unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace supl
