#pragma once
// The lines the forms and reports of the interest rate programs share: a program's title over its
// double rule, and a label with its amount through a picture.
#include <string>
#include <string_view>

namespace supl {

class Console;

// A program's title at its row and column, and on the row under it a double rule from its column.
struct RuledTitle {
  int row;
  int column;
  std::string_view title;
  int ruleColumn;
  int ruleLength;
};

void ShowRuledTitle(Console& con, const RuledTitle& title);

// A label from its column and an amount through the picture from its column, the line closed.
void PrintAmountLine(Console& con, int labelColumn, std::string_view label, int amountColumn, float amount,
                     const std::string& picture);

}  // namespace supl
