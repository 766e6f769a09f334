#include "INTRPROG/FormLines.h"

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Picture.h"

namespace supl {

void PrintDoubleRule(Console& con, int column, int length) {
  con.TabTo(column);
  con.PrintText(std::string(static_cast<std::size_t>(length), cp437::kBoxDoubleHorizontal));
}

void AskNumberAt(Console& con, int row, int column, std::string_view prompt, float& target) {
  con.MoveCursor(row, column);
  con.PromptedInput(prompt, true, target);
}

void PrintAmountLine(Console& con, int labelColumn, std::string_view label, int amountColumn, float amount,
                     const std::string& picture) {
  con.TabTo(labelColumn);
  con.PrintText(label, LineEnd::KeepOpen);
  con.TabTo(amountColumn);
  con.PrintText(FormatPicture(amount, picture));
}

}  // namespace supl
