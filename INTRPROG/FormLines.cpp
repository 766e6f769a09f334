/*
 * Builds report lines from fields that tab to their column and leave the line open, so several
 * amounts can share a line until PrintAmountLine or the caller ends it.
 */
#include "INTRPROG/FormLines.h"

#include "console/numbers/Picture.h"

namespace supl {

void WriteAmount(LineWriter& w, int column, float value, std::string_view picture) {
  w.TabTo(column);
  w.PrintText(FormatPicture(value, picture), LineEnd::KeepOpen);
}

void WriteLabelledAmount(LineWriter& w, const LabelledAmount& field, float value, std::string_view picture) {
  w.TabTo(field.labelColumn);
  w.PrintText(field.label, LineEnd::KeepOpen);
  WriteAmount(w, field.amountColumn, value, picture);
}

void PrintAmountLine(LineWriter& w, const LabelledAmount& field, float value, std::string_view picture) {
  WriteLabelledAmount(w, field, value, picture);
  w.PrintText("");
}

}  // namespace supl
