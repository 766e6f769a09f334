#pragma once

namespace supl {

struct Session;

class Console;

// The pop-up calculator that F7 opens. Returns when the user leaves it with X.
void Calculator(Session& s);

// The hint " CALCULATOR - F7 " of a menu screen at row and column; the program's colours afterwards.
void ShowCalculatorHint(Console& con, int row, int column);

}  // namespace supl
