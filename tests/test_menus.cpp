// The menu records and the light-bar menu that draws them.
#include <gtest/gtest.h>

#include "BONDDUR/BondPrograms.h"
#include "console/base/FixedText.h"
#include "INTRPROG/InterestPrograms.h"
#include "STKSTUDY/DataEntry.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/MenuTables.h"
#include "SUPLPROG/SupplementalMenu.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

TEST(MenuTables, EveryKeyColumnPointsAtItsKeyAndSeparatorsLieInside) {
  const MenuTables t = BuildMenuTables(ProgramMenus());
  for (const Menu* menu : {&t.bond, &t.interest, &t.presentation, &t.supplemental, &t.stockTimer, &t.entryMethod}) {
    ASSERT_EQ(menu->def.ItemCount, static_cast<int>(menu->items.size()));
    EXPECT_EQ(menu->def.Title.size(), 60u);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
      const MenuItem& item = menu->items[i];
      EXPECT_EQ(item.Text.size(), 60u);
      if (item.Text[0] == ' ') {
        EXPECT_EQ(item.KeyColumn, 0);
        EXPECT_EQ(item.Key, " ");
        EXPECT_TRUE(i > 0 && i + 1 < menu->items.size());
      } else {
        EXPECT_EQ(std::string(1, item.Text[item.KeyColumn - 1]), item.Key) << item.Text;
        EXPECT_EQ(static_cast<std::size_t>(item.KeyColumn), WithoutTrailingBlanks(item.Text).size());
      }
    }
    // The box fits the screen.
    EXPECT_LE(menu->def.TopRow + menu->def.ItemCount + 3, 25);
    EXPECT_LE(menu->def.RightColumn, 80);
  }
  EXPECT_EQ(WithoutTrailingBlanks(t.supplemental.def.Title).size(), 37u);
  EXPECT_EQ(t.stockTimer.def.TopRow + t.stockTimer.def.ItemCount + 3, 20);
}

class LightBar : public SessionFixture {
 protected:
  // Shows the menu with the choice until the script ends or a key is chosen.
  std::string show(const Menu& menu, std::string choice) {
    try {
      LightBarMenu(console, menu, choice);
    } catch (const ScriptEnded&) {
      return "(none)";
    }
    return choice;
  }
  // The item lit now, by its row's first character colours.
  bool lit(const Menu& menu, int item) const {
    const Cell& c = cell(menu.def.TopRow + 2 + item, menu.def.LeftColumn + 3);
    return c.fg == ColorNumber(menu.def.HighlightForeground) && c.bg == (ColorNumber(menu.def.HighlightBackground) & 7);
  }
  const MenuTables menus = BuildMenuTables(ProgramMenus());
};

TEST_F(LightBar, DrawsTheBoxTitleItemsAndKeys) {
  show(menus.supplemental, "3");
  EXPECT_EQ(row(5), "                  ┌────────────────────────────────────────────┐");
  EXPECT_EQ(row(6), "                  │   KALVENDORMATICS SUPPLEMENTAL PROGRAMS    │");
  EXPECT_EQ(row(7), "                  ╞════════════════════════════════════════════╡");
  EXPECT_EQ(row(8), "                  │  FOR INTEREST RATE PROGRAMS ----- PRESS 1  │");
  EXPECT_EQ(row(11), "                  │                                            │");
  EXPECT_EQ(row(14), "                  └────────────────────────────────────────────┘");
  EXPECT_EQ(text(6, 23, 1), "K");
  EXPECT_EQ(cell(8, 22).fg, 0);
  EXPECT_EQ(cell(8, 22).bg, 7);
  EXPECT_EQ(cell(8, 61).fg, 14);  // the key character in the highlight colours
  EXPECT_EQ(cell(8, 61).bg, 1);
  EXPECT_TRUE(lit(menus.supplemental, 3));
  EXPECT_FALSE(lit(menus.supplemental, 1));
}

TEST_F(LightBar, TheFirstLitItemIsTheOneWhoseKeyIsPassedElseTheLast) {
  struct Case {
    std::string choice;
    int item;
  };
  for (const Case& c : {Case{"3", 3}, Case{"", 6}, Case{"0", 6}, Case{"X", 6}, Case{"s", 6}, Case{"1", 1}}) {
    show(menus.supplemental, c.choice);
    EXPECT_TRUE(lit(menus.supplemental, c.item)) << c.choice;
  }
}

TEST_F(LightBar, ArrowsWrapAndStepOverSeparators) {
  pressDown();
  show(menus.stockTimer, "0");
  EXPECT_TRUE(lit(menus.stockTimer, 3));
  EXPECT_FALSE(lit(menus.stockTimer, 1));
  pressUp();
  show(menus.stockTimer, "1");
  EXPECT_TRUE(lit(menus.stockTimer, 1));
  pressUp();
  show(menus.stockTimer, "0");
  EXPECT_TRUE(lit(menus.stockTimer, 13));
  pressDown();
  show(menus.stockTimer, "M");  // "M" lights the last item; Down wraps to item 1
  EXPECT_TRUE(lit(menus.stockTimer, 1));
}

TEST_F(LightBar, KeysChooseAtOnceAndEnterChoosesTheLitItem) {
  type("m");
  EXPECT_EQ(show(menus.bond, ""), "M");
  enter();
  EXPECT_EQ(show(menus.supplemental, "3"), "3");
  pressDown();
  pressDown();
  enter();
  EXPECT_EQ(show(menus.supplemental, "3"), "S");  // the separator row is skipped
  EXPECT_EQ(ColorNumber(screen().foreground()), 7);
  EXPECT_EQ(ColorNumber(screen().background()), 0);
}

TEST_F(LightBar, KeysThatChooseNothingRingTheBellAndLeaveTheBar) {
  press(Key(1, kEscapeChar));
  type("Q ");
  press(ExtendedKey(scan::kLeft));
  press(FunctionKey(3));
  EXPECT_EQ(show(menus.supplemental, "3"), "(none)");
  EXPECT_EQ(terminal.beeps, 5);
  EXPECT_TRUE(lit(menus.supplemental, 3));
}

TEST_F(LightBar, AMoveRewritesOnlyTheTwoRowsConcerned) {
  show(menus.supplemental, "3");
  const Screen before = screen();
  pressUp();
  show(menus.supplemental, "3");  // draws afresh, then moves once
  int changedRows = 0;
  for (int r = 1; r <= 25; ++r) {
    bool changed = false;
    for (int c = 1; c <= 80; ++c) changed |= !(before.at(r, c) == screen().at(r, c));
    changedRows += changed;
  }
  EXPECT_EQ(changedRows, 2);
  EXPECT_TRUE(lit(menus.supplemental, 2));
}

TEST_F(LightBar, EveryKeyOfEveryMenuReachesItsProgramAndEveryProgramHasAKey) {
  // Each menu as its wrapper draws it from program memory, with the table that its caller chooses
  // from: the key of every row that starts a program chooses that row's program, so no program of
  // a table is shadowed by another row's key, and no row but a separator is without a program.
  using Wrapper = void (*)(Session&, std::string&);
  struct Case {
    Wrapper show;
    const MenuTable* table;
  };
  session.mem().menus = BuildMenuTables(session.menuTables);
  for (const Case& c : {Case{ShowBondMenu, &kBondMenu}, Case{ShowInterestMenu, &kInterestMenu},
                        Case{ShowPresentationMenu, &kPresentationMenu}, Case{ShowSupplementalMenu, &kSupplementalMenu},
                        Case{ShowStockTimerMenu, &kStockTimerMenu}, Case{ShowEntryMethodMenu, &kEntryMethodMenu}}) {
    int programs = 0;
    for (const MenuRow& row : c.table->rows) {
      if (row.program == nullptr) {
        EXPECT_EQ(row.key, ' ') << c.table->box.title;
        continue;
      }
      ++programs;
      const std::string key(1, row.key);
      type(key);
      std::string choice;
      try {
        c.show(session, choice);
      } catch (const ScriptEnded&) {
        ADD_FAILURE() << c.table->box.title << ": the menu drawn refuses " << key;
        continue;
      }
      ASSERT_EQ(choice, key);
      EXPECT_EQ(ChosenProgram(*c.table, choice), row.program) << c.table->box.title << " " << key;
    }
    EXPECT_GT(programs, 0);
  }
}

}  // namespace
}  // namespace supl::testing
