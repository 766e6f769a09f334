#pragma once
// Small writing helpers that the bond screens share.
#include <initializer_list>
#include <string>
#include <string_view>

namespace supl {

class Console;

// The text at row and column; the line is closed.
void PrintAt(Console& con, int row, int column, std::string_view text);

// The parts one after another at the cursor; the line is closed after the last.
void PrintParts(Console& con, std::initializer_list<std::string_view> parts);

// A text to stand at a column.
struct AtColumn {
  int column;
  std::string_view text;
};

// The texts on the current row, each at its column; the line is closed after the last.
void PrintAtColumns(Console& con, std::initializer_list<AtColumn> texts);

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

// A number as PrintNumber writes it: sign or blank, digits, one blank.
std::string PlainNumber(int value);
std::string PlainNumber(float value);

// A line of length characters ch.
std::string Rule(char ch, int length);

// A prompted input into a number that is not used: the user only confirms.
void AwaitEnter(Console& con, std::string_view prompt, bool questionMark);

}  // namespace supl
