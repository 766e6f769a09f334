// Cursor, colours, print positions and the scrolling region of the text console.
#include <gtest/gtest.h>

#include "console/base/Errors.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

class ConsoleScreen : public SessionFixture {};

// Turns the outcome into a number: the code of a BasicError, or 0 when the action returns
// normally, so a call that wrongly succeeds fails the comparison too. Exceptions of other types
// are not caught here and reach the test framework.
int ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const BasicError& e) {
    return e.code();
  }
  return 0;
}

TEST_F(ConsoleScreen, CellsTakeOnlyTheLowThreeBitsOfTheBackground) {
  struct Case {
    Color background;
    int shown;
  };
  // The foreground keeps its full number while the background loses its high bit. Yellow is 14,
  // binary 1110: as a foreground the cell shows 14, as a background the low bits 110 give 6.
  for (const Case c :
       {Case{Color::LightBlue, 1}, Case{Color::Yellow, 6}, Case{Color::White, 7}, Case{Color::Cyan, 3}}) {
    console.SetColors(Color::Yellow, c.background);
    console.MoveCursor(1, 1);
    console.PrintText("X");
    EXPECT_EQ(cell(1, 1).bg, c.shown) << int{ColorNumber(c.background)};
    EXPECT_EQ(cell(1, 1).fg, 14);
  }
}

TEST_F(ConsoleScreen, BadPositionsAndRegionsAreError5AndChangeNothing) {
  console.SetScrollRegion(8, 24);
  // Row 7 is refused only because the region now starts at row 8. Columns run from 1 to 80, and a
  // region needs a top of at least 1, a bottom not above its top and a bottom of at most 25.
  const std::vector<std::function<void()>> actions = {
      [&] { console.MoveCursor(7, 1); },       [&] { console.MoveCursor(8, 0); },
      [&] { console.MoveCursor(8, 81); },      [&] { console.SetScrollRegion(0, 10); },
      [&] { console.SetScrollRegion(10, 9); }, [&] { console.SetScrollRegion(1, 26); },
  };
  for (const auto& action : actions) EXPECT_EQ(ErrorCodeOf(action), kErrIllegalFunctionCall);
  EXPECT_EQ(screen().scrollTop(), 8);
  console.MoveCursor(25, 80);  // row 25 is accepted outside the region
  EXPECT_EQ(screen().cursorRow(), 25);
}

TEST_F(ConsoleScreen, TextThatDoesNotFitStartsOnTheNextRowUnlessInColumnOne) {
  // Column 75 leaves six cells, 75 to 80, too few for ten characters, so the whole text moves to
  // row 4 and its line end leaves the cursor on row 5.
  console.MoveCursor(3, 75);
  console.PrintText("ABCDEFGHIJ");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "ABCDEFGHIJ");
  EXPECT_EQ(screen().cursorRow(), 5);

  console.MoveCursor(6, 1);
  // In column 1 there is no better place to start, so the text is split: 80 characters fill row 6
  // and the other 5 go to row 7.
  console.PrintText(std::string(85, 'x'));
  EXPECT_EQ(row(6), std::string(80, 'x'));
  EXPECT_EQ(row(7), "xxxxx");
}

TEST_F(ConsoleScreen, AFullRowClosedMovesDownOneRowOnly) {
  console.MoveCursor(2, 1);
  console.PrintText(std::string(80, 'y'));
  console.PrintText("z");
  EXPECT_EQ(row(3), "z");
}

TEST_F(ConsoleScreen, KeptOpenLinesContinueAndZonesAdvance) {
  console.MoveCursor(1, 1);
  console.PrintText("AB", LineEnd::KeepOpen);
  console.PrintText("CD", LineEnd::NextZone);
  // Zones are 14 columns wide and start at 1, 15, 29 and so on. ABCD leaves the cursor in column
  // 5, so EF starts at 15; it ends in 16 and the next zone is 29. The number puts a blank for its
  // sign there and the 5 in column 30.
  console.PrintText("EF", LineEnd::NextZone);
  EXPECT_EQ(screen().cursorColumn(), 29);
  console.PrintNumber(5, LineEnd::KeepOpen);
  EXPECT_EQ(row(1), "ABCD          EF             5");
  console.MoveCursor(2, 72);
  console.PrintText("Z", LineEnd::NextZone);  // past the last zone: the line closes
  EXPECT_EQ(screen().cursorRow(), 3);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(ConsoleScreen, TabToAndSkipSpaces) {
  console.MoveCursor(1, 1);
  console.PrintText("AB", LineEnd::KeepOpen);
  console.TabTo(10);
  console.PrintText("C", LineEnd::KeepOpen);
  console.TabTo(5);  // already past column 5: the next row
  console.PrintText("D", LineEnd::KeepOpen);
  console.SkipSpaces(3);
  console.PrintText("E", LineEnd::KeepOpen);
  console.SkipSpaces(-2);
  console.TabTo(0);  // below 1 counts as 1, and the cursor is past it
  console.PrintText("F", LineEnd::KeepOpen);
  // 83 modulo 80 is 3, and the cursor stands in column 2 after the F, so G lands on the same row.
  console.TabTo(83);  // modulo 80
  console.PrintText("G");
  EXPECT_EQ(row(1), "AB       C");
  EXPECT_EQ(row(2), "    D   E");
  EXPECT_EQ(row(3), "F G");
}

TEST_F(ConsoleScreen, ClearingAndScrollingStayInsideTheRegion) {
  for (int r = 1; r <= 24; ++r) {
    console.MoveCursor(r, 1);
    // The lines stay open because closing one on row 24 would scroll the region and move the rows
    // that are checked below.
    console.PrintText("ROW" + std::to_string(r), LineEnd::KeepOpen);
  }
  console.SetColors(Color::Yellow, Color::LightBlue);
  console.SetScrollRegion(8, 24);
  console.ClearScreen();
  EXPECT_EQ(row(7), "ROW7");
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(cell(8, 1).bg, 1);
  EXPECT_EQ(screen().cursorRow(), 8);
  console.MoveCursor(23, 1);
  console.PrintText("A");
  console.PrintText("B");
  console.PrintText("C", LineEnd::KeepOpen);  // B's line feed on row 24 scrolled rows 8 to 24
  EXPECT_EQ(row(7), "ROW7");
  EXPECT_EQ(row(22), "A");
  EXPECT_EQ(row(23), "B");
  EXPECT_EQ(row(24), "C");
  EXPECT_EQ(screen().cursorRow(), 24);
  EXPECT_EQ(row(25), "");
}

TEST_F(ConsoleScreen, AtStartTheRegionIsRowsOneTo24AndClearingLeavesRow25) {
  console.SetColors(Color::Yellow, Color::LightBlue);
  console.ClearScreen();
  EXPECT_EQ(cell(24, 80).bg, 1);
  EXPECT_EQ(cell(25, 1).bg, 0);
  console.ResetScrollRegion();
  console.ClearScreen();
  EXPECT_EQ(cell(25, 1).bg, 1);
}

TEST_F(ConsoleScreen, TodayTextIsMonthDayYear) {
  // The fields are given as year, month, day; the text reorders them and pads month and day to two
  // digits.
  clock.date = CalendarDate{1991, 3, 7};
  EXPECT_EQ(console.TodayText(), "03-07-1991");
  clock.date = CalendarDate{2026, 12, 22};
  EXPECT_EQ(console.TodayText(), "12-22-2026");
}

}  // namespace
}  // namespace supl::testing
