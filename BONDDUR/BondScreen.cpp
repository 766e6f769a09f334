#include "BONDDUR/BondScreen.h"

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/NumberText.h"

namespace supl {

void PrintAt(Console& con, int row, int column, std::string_view text) {
  con.MoveCursor(row, column);
  con.PrintText(text);
}

void PrintParts(Console& con, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) con.PrintText(part, LineEnd::KeepOpen);
  con.PrintText("");
}

void PrintAtColumns(Console& con, std::initializer_list<AtColumn> texts) {
  for (const AtColumn& at : texts) {
    con.TabTo(at.column);
    con.PrintText(at.text, LineEnd::KeepOpen);
  }
  con.PrintText("");
}

void ShowRuledHeading(Console& con, const RuledHeading& heading, std::initializer_list<AtColumn> bondLine) {
  PrintAt(con, heading.row, heading.titleColumn, heading.title);
  PrintAt(con, heading.row + 1, heading.column, Rule(cp437::kBoxDoubleHorizontal, heading.width));
  con.MoveCursor(heading.row + 2, heading.column);
  PrintAtColumns(con, bondLine);
  PrintAt(con, heading.row + 3, heading.column, Rule(cp437::kBoxHorizontal, heading.width));
}

void PrintReportLines(Console& con, std::initializer_list<ReportLine> lines) {
  for (const ReportLine& line : lines) {
    con.MoveCursor(line.row, line.column);
    PrintParts(con, {line.label, line.figure, line.unit});
  }
}

std::string PlainNumber(int value) { return NumberText(value) + " "; }
std::string PlainNumber(float value) { return NumberText(value) + " "; }

std::string Rule(char ch, int length) { return std::string(static_cast<std::size_t>(length), ch); }

void AwaitEnter(Console& con, std::string_view prompt, bool questionMark) {
  float unused = 0;
  con.PromptedInput(prompt, questionMark, unused);
}

}  // namespace supl
