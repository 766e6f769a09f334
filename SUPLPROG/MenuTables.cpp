/*
 * Turns the constant menu tables into the padded records that the light-bar menu draws, and maps a
 * chosen key back to a program through the same table, so drawing and starting share one source of
 * rows.
 */
#include "SUPLPROG/MenuTables.h"

#include "console/base/Errors.h"
#include "console/base/FixedText.h"

namespace supl {

namespace {

constexpr std::size_t kTextWidth = 60;

}  // namespace

MenuProgram ChosenProgram(const MenuTable& menu, std::string_view key) {
  for (const MenuRow& row : menu.rows) {
    // Separator rows have no program and are passed over, so a blank key matches nothing; neither
    // does a key that is not exactly one character long.
    if (row.program != nullptr && key == std::string_view(&row.key, 1)) return row.program;
  }
  RaiseError(kErrIllegalFunctionCall);
}

Menu BuildMenu(const MenuTable* table) {
  Menu menu;
  // A null table gives a menu with ItemCount 0 and no items.
  if (table == nullptr) return menu;
  const MenuBox& box = table->box;
  menu.def.Title = FixedWidthText(box.title, kTextWidth);
  menu.def.ItemCount = static_cast<std::int16_t>(table->rows.size());
  menu.def.TopRow = box.topRow;
  menu.def.LeftColumn = box.leftColumn;
  menu.def.RightColumn = box.rightColumn;
  menu.def.NormalForeground = box.normal.foreground;
  menu.def.NormalBackground = box.normal.background;
  menu.def.HighlightForeground = box.highlight.foreground;
  menu.def.HighlightBackground = box.highlight.background;
  for (const MenuRow& row : table->rows) {
    menu.items.push_back(MenuItem{FixedWidthText(row.text, kTextWidth), std::string(1, row.key), row.keyColumn});
  }
  return menu;
}

MenuTables BuildMenuTables(const MenuTableSet& tables) {
  MenuTables t;
  t.bond = BuildMenu(tables.bond);
  t.interest = BuildMenu(tables.interest);
  t.presentation = BuildMenu(tables.presentation);
  t.supplemental = BuildMenu(tables.supplemental);
  t.stockTimer = BuildMenu(tables.stockTimer);
  t.entryMethod = BuildMenu(tables.entryMethod);
  return t;
}

}  // namespace supl
