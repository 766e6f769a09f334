/*
 * Places either the 80x25 cells or a wrapped notice on a grid of the terminal's size that starts
 * out filled with black blanks. ScreenFits tells whether the cells can be shown at all.
 * ScreenOnTerminal drops surplus rows but copies all 80 columns, so it needs a size that
 * ScreenFits accepts.
 */
#include "console/terminal/TerminalLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/terminal/Screen.h"

namespace supl {

namespace {

// Light grey on black: what lies around the screen, and the notice.
constexpr TerminalCell kBlack{U' ', 7, 0};

// Fills a row until a space and the next word would pass the width: at width 10, "press any" takes
// 9, so "key" (9 + 1 + 3 = 13) starts a new row. A word longer than the width stays whole on its
// own row.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> rows(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (!rows.back().empty() && rows.back().size() + 1 + word.size() > width) rows.emplace_back();
    if (!rows.back().empty()) rows.back() += ' ';
    rows.back() += word;
    start = end + 1;
  }
  return rows;
}

bool LastRowIsBlank(const TerminalCells& cells) {
  const auto lastRow = cells.end() - Screen::kColumns;
  return std::all_of(lastRow, cells.end(), [](const TerminalCell& cell) { return cell.glyph == U' '; });
}

}  // namespace

bool ScreenFits(const TerminalCells& cells, int rows, int columns, bool allRows, bool cursorVisible, int cursorRow) {
  if (columns < Screen::kColumns || rows < Screen::kRows - 1) return false;
  if (rows >= Screen::kRows) return true;
  // Exactly 24 rows here: row 25 can be left out only if nothing on it would be missed.
  return !allRows && !(cursorVisible && cursorRow == Screen::kRows) && LastRowIsBlank(cells);
}

TerminalGrid ScreenOnTerminal(const TerminalCells& cells, int rows, int columns) {
  TerminalGrid grid(rows, columns, kBlack);
  for (int row = 1; row <= std::min(rows, Screen::kRows); ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column)
      grid.at(row, column) = cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
  }
  return grid;
}

TerminalGrid NoticeOnTerminal(std::string_view notice, int rows, int columns) {
  TerminalGrid grid(rows, columns, kBlack);
  const std::vector<std::string> lines = WrapWords(notice, static_cast<std::size_t>(columns));
  for (int row = 1; row <= std::min(rows, static_cast<int>(lines.size())); ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row - 1)];
    // A word wider than the terminal is cut off at the right edge here.
    for (int column = 1; column <= std::min(columns, static_cast<int>(line.size())); ++column)
      grid.at(row, column).glyph = static_cast<unsigned char>(line[static_cast<std::size_t>(column - 1)]);
  }
  return grid;
}

}  // namespace supl
