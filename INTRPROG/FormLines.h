#pragma once
// The line the reports of the interest rate programs are made of: a label with its amount through a
// picture.
#include <string>
#include <string_view>

namespace supl {

class Console;

// A label from its column and an amount through the picture from its column, the line closed.
void PrintAmountLine(Console& con, int labelColumn, std::string_view label, int amountColumn, float amount,
                     const std::string& picture);

}  // namespace supl
