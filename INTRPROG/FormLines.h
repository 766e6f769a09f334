#pragma once
// Screen lines the forms and reports of the interest rate programs are made of.
#include <string>
#include <string_view>

namespace supl {

class Console;

// A row of double lines (═) from the column, the line closed.
void PrintDoubleRule(Console& con, int column, int length);
// A typed number asked at the row and column, the prompt followed by "? ".
void AskNumberAt(Console& con, int row, int column, std::string_view prompt, float& target);
// A label from its column and an amount through the picture from its column, the line closed.
void PrintAmountLine(Console& con, int labelColumn, std::string_view label, int amountColumn, float amount,
                     const std::string& picture);

}  // namespace supl
