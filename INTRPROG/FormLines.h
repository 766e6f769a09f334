#pragma once
// The lines the reports of the interest rate programs, on the screen and on paper, are made of: an
// amount through a picture at its column, and a label with its amount.
#include <string>
#include <string_view>

#include "console/print/LineWriter.h"

namespace supl {

// The amount through the picture at the column, the line left open.
void WriteAmount(LineWriter& w, int column, float value, std::string_view picture);

// A label from its column and an amount through the picture from another.
struct LabelledAmount {
  int labelColumn;
  std::string_view label;
  int amountColumn;
};

// The label and its amount, the line left open.
void WriteLabelledAmount(LineWriter& w, const LabelledAmount& field, float value, std::string_view picture);

// The label and its amount, the line closed.
void PrintAmountLine(LineWriter& w, const LabelledAmount& field, float value, std::string_view picture);

}  // namespace supl
