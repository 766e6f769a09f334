#include "INTRPROG/FormLines.h"

#include "console/Picture.h"
#include "console/ScreenForm.h"

namespace supl {

void PrintAmountLine(Console& con, int labelColumn, std::string_view label, int amountColumn, float amount,
                     const std::string& picture) {
  WriteColumns(con, {{labelColumn, label}, {amountColumn, FormatPicture(amount, picture)}});
}

}  // namespace supl
