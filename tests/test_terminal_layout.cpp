// Where the 80x25 screen goes on terminals of other sizes, and when the notice stands in for it.
#include <gtest/gtest.h>

#include "console/terminal/TerminalLayout.h"

namespace supl {
namespace {

// Checks how an 80x25 array of cells is judged against a terminal's size, copied onto a larger or
// shorter terminal, and replaced by a notice wrapped to the width. The functions under test take
// cells and sizes and return a value, so no terminal is opened. TerminalCells is a flat array
// counted from 0, while TerminalGrid::at counts rows and columns from 1.
TerminalCells Blank() { return TerminalCells{}; }

TerminalCells WithCharacterOnRow25() {
  TerminalCells cells;
  // Row 25 starts at index 24 * 80 = 1920, so index 1930 is column 11 of that row.
  cells[24 * 80 + 10].glyph = U'X';
  return cells;
}

TEST(TerminalLayout, TheScreenFitsFromEightyByTwentyFourAsLongAsRow25IsBlank) {
  struct Case {
    const char* name;
    TerminalCells cells;
    int rows;
    int columns;
    bool picture;
    bool cursorOnRow25;
    bool fits;
  };
  TerminalCells colouredRow25 = Blank();
  colouredRow25[24 * 80].bg = 4;  // colour alone shows nothing
  const Case cases[] = {
      {"80x25", WithCharacterOnRow25(), 25, 80, true, true, true},
      {"larger", WithCharacterOnRow25(), 50, 132, false, false, true},
      {"80x24", Blank(), 24, 80, false, false, true},
      {"80x24, row 25 in colour", colouredRow25, 24, 80, false, false, true},
      {"80x24, a character on row 25", WithCharacterOnRow25(), 24, 80, false, false, false},
      {"80x24, the cursor shown on row 25", Blank(), 24, 80, false, true, false},
      {"80x24, a picture over all rows", Blank(), 24, 80, true, false, false},
      {"80x23", Blank(), 23, 80, false, false, false},
      {"79x25", Blank(), 25, 79, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenFits(c.cells, c.rows, c.columns, c.picture, c.cursorOnRow25, 25), c.fits) << c.name;
  }
  // The same call as the refused cursor case except for the last argument, the cursor's row: on
  // row 24 a shown cursor does no harm.
  EXPECT_TRUE(ScreenFits(Blank(), 24, 80, false, true, 24)) << "the cursor on row 24";
}

TEST(TerminalLayout, TheScreenStandsAtTheTopLeftWithBlackAround) {
  TerminalCells cells;
  for (TerminalCell& cell : cells) cell = TerminalCell{U'A', 14, 1};
  // 27 by 82 leaves two rows below and two columns to the right, which must come out as blanks in
  // 7 on 0, not in the picture's colours.
  const TerminalGrid larger = ScreenOnTerminal(cells, 27, 82);
  EXPECT_EQ(larger.at(25, 80), (TerminalCell{U'A', 14, 1}));
  EXPECT_EQ(larger.at(25, 81), (TerminalCell{U' ', 7, 0}));
  EXPECT_EQ(larger.at(26, 1), (TerminalCell{U' ', 7, 0}));
  const TerminalGrid shorter = ScreenOnTerminal(cells, 24, 80);
  EXPECT_EQ(shorter.rows(), 24);
  EXPECT_EQ(shorter.at(24, 80), (TerminalCell{U'A', 14, 1}));
}

TEST(TerminalLayout, TheNoticeIsWrappedAtWordsAndCutWhereAWordIsTooLong) {
  const TerminalGrid grid = NoticeOnTerminal("PLEASE ENLARGE THE WINDOW", 5, 12);
  auto row = [&grid](int r) {
    std::u32string text;
    for (int c = 1; c <= grid.columns(); ++c) text += grid.at(r, c).glyph;
    return text;
  };
  EXPECT_EQ(row(1), U"PLEASE      ");
  // PLEASE ENLARGE would need 14 columns, so the line breaks after PLEASE; ENLARGE THE takes 11 of
  // the 12.
  EXPECT_EQ(row(2), U"ENLARGE THE ");
  EXPECT_EQ(row(3), U"WINDOW      ");
  EXPECT_EQ(grid.at(1, 1), (TerminalCell{U'P', 7, 0}));
  // Four columns cut the word to ENLA.
  EXPECT_EQ(NoticeOnTerminal("ENLARGE", 1, 4).at(1, 4).glyph, U'A');
}

}  // namespace
}  // namespace supl
