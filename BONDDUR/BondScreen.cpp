#include "BONDDUR/BondScreen.h"

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/NumberText.h"

namespace supl {

void ShowRuledHeading(Console& con, const RuledHeading& heading, std::initializer_list<AtColumn> bondLine) {
  WriteAt(con, heading.row, heading.titleColumn, heading.title);
  WriteAt(con, heading.row + 1, heading.column, Rule(cp437::kBoxDoubleHorizontal, heading.width));
  con.MoveCursor(heading.row + 2, heading.column);
  WriteColumns(con, bondLine);
  WriteAt(con, heading.row + 3, heading.column, Rule(cp437::kBoxHorizontal, heading.width));
}

void PrintReportLines(Console& con, std::initializer_list<ReportLine> lines) {
  for (const ReportLine& line : lines) {
    con.MoveCursor(line.row, line.column);
    WriteParts(con, {line.label, line.figure, line.unit});
  }
}

}  // namespace supl
