#pragma once
// The six menus as data. Each menu is one table, kept beside the programs it starts: its box and,
// row by row, the item's text, its key and the program the key starts. The dispatch builds from the
// tables the MenuDef and MenuItem records that the light-bar menu draws; the caller of a menu then
// starts the program that the same table gives for the chosen key.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/Palette.h"

namespace supl {

struct Session;

// What a menu item's key starts.
using MenuProgram = void (*)(Session&);

struct MenuRow {
  const char* text;  // empty for a separator row
  char key;          // a blank in separator rows
  std::int16_t keyColumn;
  MenuProgram program;  // none in separator rows
};

inline constexpr MenuRow kSeparatorRow{"", ' ', 0, nullptr};

struct MenuBox {
  const char* title;
  std::int16_t topRow, leftColumn, rightColumn;
  ScreenStyle normal, highlight;
};

struct MenuTable {
  MenuBox box;
  std::span<const MenuRow> rows;
};

// The menus' box and item colours, and the light bar's, that more than one menu uses.
inline constexpr ScreenStyle kGreyMenu{Color::Black, Color::LightGrey};
inline constexpr ScreenStyle kWhiteMenu{Color::Black, Color::White};
inline constexpr ScreenStyle kYellowLightBar{Color::Yellow, Color::Blue};

// The program of the row whose key was chosen. A key that no row has is a fault of the caller
// (illegal function call): the light-bar menu hands back only the keys of its items.
MenuProgram ChosenProgram(const MenuTable& menu, std::string_view key);

// The six menus' tables, which the top of the program wires into the session.
struct MenuTableSet {
  const MenuTable* bond = nullptr;
  const MenuTable* interest = nullptr;
  const MenuTable* presentation = nullptr;
  const MenuTable* supplemental = nullptr;
  const MenuTable* stockTimer = nullptr;
  const MenuTable* entryMethod = nullptr;
};

struct MenuDef {
  std::string Title;  // 60 characters, blank-padded
  std::int16_t ItemCount = 0;
  std::int16_t TopRow = 0;
  std::int16_t LeftColumn = 0;
  std::int16_t RightColumn = 0;
  Color NormalForeground = Color::Black;
  Color NormalBackground = Color::Black;
  Color HighlightForeground = Color::Black;
  Color HighlightBackground = Color::Black;
};

struct MenuItem {
  std::string Text;            // 60 characters, blank-padded; a leading blank makes a separator row
  std::string Key;             // 1 character; a blank in separator rows
  std::int16_t KeyColumn = 0;  // position of Key within Text, from 1; 0 in separator rows
};

struct Menu {
  MenuDef def;
  std::vector<MenuItem> items;  // items[0] is item 1
};

struct MenuTables {
  Menu bond;
  Menu interest;
  Menu presentation;
  Menu supplemental;
  Menu stockTimer;
  Menu entryMethod;
};

// The menu records of a table; none for a menu that is not part of the session.
Menu BuildMenu(const MenuTable* table);
// The six menus as the dispatch builds them at every start and restart.
MenuTables BuildMenuTables(const MenuTableSet& tables);

}  // namespace supl
