#pragma once
// Where the 80x25 screen goes on a terminal of any size: at the top left, black around it. The
// programs never write text on row 25, so a terminal of 24 rows shows rows 1 to 24 as long as row
// 25 holds no character; a terminal too small for what is to be shown gets a notice instead.
#include <string_view>

#include "console/terminal/CellPicture.h"
#include "console/terminal/TerminalOutput.h"

namespace supl {

// Whether a terminal of rows x columns can show the cells (and a visible cursor at cursorRow);
// allRows: a picture covers all 25 rows.
bool ScreenFits(const TerminalCells& cells, int rows, int columns, bool allRows, bool cursorVisible, int cursorRow);

// The cells on a terminal they fit on, black around them.
TerminalGrid ScreenOnTerminal(const TerminalCells& cells, int rows, int columns);

// The notice's words on a black terminal, from its top left, wrapped at the terminal's width.
TerminalGrid NoticeOnTerminal(std::string_view notice, int rows, int columns);

}  // namespace supl
