#pragma once
// Small writing helpers that the bond screens share.
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/terminal/ScreenForm.h"

namespace supl {

class Console;

// Where a bond screen's heading stands: the title at its row and column, and on the three rows
// under it a double rule, the bond's line and a single rule, the rules width long from column.
struct RuledHeading {
  int row;
  int titleColumn;
  std::string_view title;
  int column;
  int width;
};

// The heading with the bond's line written as texts at their columns.
void ShowRuledHeading(Console& con, const RuledHeading& heading, std::initializer_list<AtColumn> bondLine);

// A line of a report: its label, the figure and the figure's unit, at a row and column.
struct ReportLine {
  int row;
  int column;
  std::string_view label;
  std::string figure;
  std::string_view unit = "";
};

// The report's lines, each at its row and column; each line is closed after its unit.
void PrintReportLines(Console& con, std::initializer_list<ReportLine> lines);

}  // namespace supl
