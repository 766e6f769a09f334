#include "INTRPROG/FormLines.h"

#include "console/Picture.h"
#include "console/ScreenForm.h"

namespace supl {

void ShowRuledTitle(Console& con, const RuledTitle& title) {
  WriteAt(con, title.row, title.column, title.title);
  WriteColumns(con, {{title.ruleColumn, Rule(kDoubleBox.horizontal, title.ruleLength)}});
}

void PrintAmountLine(Console& con, int labelColumn, std::string_view label, int amountColumn, float amount,
                     const std::string& picture) {
  WriteColumns(con, {{labelColumn, label}, {amountColumn, FormatPicture(amount, picture)}});
}

}  // namespace supl
