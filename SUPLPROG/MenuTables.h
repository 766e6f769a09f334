#pragma once
// The six menus as data: one MenuDef and its MenuItem rows each.
#include <cstdint>
#include <string>
#include <vector>

namespace supl {

struct MenuDef {
  std::string Title;  // 60 characters, blank-padded
  std::int16_t ItemCount = 0;
  std::int16_t TopRow = 0;
  std::int16_t LeftColumn = 0;
  std::int16_t RightColumn = 0;
  std::int16_t NormalForeground = 0;
  std::int16_t NormalBackground = 0;
  std::int16_t HighlightForeground = 0;
  std::int16_t HighlightBackground = 0;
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

// The six menus as the dispatch builds them at every start and restart.
MenuTables BuildMenuTables();

// Text assigned to a fixed-width member: left-justified, blank-padded, cut to the width.
std::string FixedWidthText(const std::string& text, std::size_t width);

// A text without its trailing blanks.
std::string WithoutTrailingBlanks(const std::string& text);

}  // namespace supl
