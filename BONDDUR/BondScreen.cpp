/*
 * Draws what the bond screens have in common: a heading that fills four rows from heading.row
 * down, and report lines that each carry their own row and column, so rows may be skipped between
 * them.
 */
#include "BONDDUR/BondScreen.h"

#include "console/terminal/Console.h"

namespace supl {

void ShowRuledHeading(Console& con, const RuledHeading& heading, std::initializer_list<AtColumn> bondLine) {
  WriteRuledTitle(con, {heading.row, heading.titleColumn, heading.title, heading.column, heading.width});
  con.MoveCursor(heading.row + 2, heading.column);
  WriteColumns(con, bondLine);
  WriteAt(con, heading.row + 3, heading.column, Rule(kSingleBox.horizontal, heading.width));
}

void PrintReportLines(Console& con, std::initializer_list<ReportLine> lines) {
  for (const ReportLine& line : lines) {
    con.MoveCursor(line.row, line.column);
    WriteParts(con, {line.label, line.figure, line.unit});
  }
}

}  // namespace supl
