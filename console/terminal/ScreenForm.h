#pragma once
// The one writer of screen forms: texts at a row and column, texts at columns of one row, rules,
// boxes, and answer fields of blanks with their prompted input in the field colours. Every screen
// is drawn from these, so screens are tables of rows, columns and texts.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/terminal/Console.h"
#include "console/terminal/Palette.h"

namespace supl {

// The text at row and column, in the current colours.
void WriteAt(Console& con, int row, int column, std::string_view text, LineEnd end = LineEnd::Close);
// The text at row and column in the style; the colours are the style's afterwards.
void WriteAt(Console& con, int row, int column, std::string_view text, ScreenStyle style, LineEnd end = LineEnd::Close);

// A hint or notice: the text at row and column in the field colours, the line closed; the
// program's colours afterwards.
void WriteHint(Console& con, int row, int column, std::string_view text);

// A text to stand at a row and column of a screen table.
struct TextAt {
  int row;
  int column;
  std::string_view text;
};

// Every text of the table at its row and column; each line is closed.
void WriteTexts(Console& con, std::initializer_list<TextAt> texts);

// A screen's title at its row and column, and on the row under it a double rule from its column.
struct RuledTitle {
  int row;
  int column;
  std::string_view title;
  int ruleColumn;
  int ruleLength;
};

void WriteRuledTitle(Console& con, const RuledTitle& title);

// A text to stand at a column of the current row.
struct AtColumn {
  int column;
  std::string_view text;
};

// The texts on the current row, each at its column (TabTo); the line is closed after the last.
void WriteColumns(Console& con, std::initializer_list<AtColumn> texts);
// The same on the given row.
void WriteColumnsAt(Console& con, int row, std::initializer_list<AtColumn> texts);

// The parts one after another at the cursor; the line is closed after the last.
void WriteParts(Console& con, std::initializer_list<std::string_view> parts);

// A line of length characters ch.
std::string Rule(char ch, int length);

// The characters of a box: its corners, its edges, and the tees of a rule across it.
struct BoxLines {
  char topLeft, horizontal, topRight;
  char vertical;
  char bottomLeft, bottomRight;
  char teeRight, teeLeft;  // the ends of a rule across the box: ├ ... ┤
};

inline constexpr BoxLines kSingleBox{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9', '\xC3', '\xB4'};
inline constexpr BoxLines kDoubleBox{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC', '\xBA', '\xBA'};

// The rows of a box inside width characters wide, as texts to write from its left column.
std::string BoxTop(const BoxLines& box, int inside);
std::string BoxSides(const BoxLines& box, int inside);
std::string BoxBottom(const BoxLines& box, int inside);
// A row of the box with the text inside it, filled out with blanks (or cut) to the inside width.
std::string BoxRow(const BoxLines& box, std::string_view text, int inside);
// A rule across the box: the tee ends and the fill between them.
std::string BoxRule(char left, char fill, char right, int inside);
// The box's own rule across it, from tee to tee: ├───┤ in a single box.
std::string BoxMiddle(const BoxLines& box, int inside);
// A double rule across a single box, under a title: ╞═══╡.
std::string BoxDoubleRule(int inside);

// A number as PrintNumber writes it: sign or blank, digits, one blank.
std::string PlainNumber(int value);
std::string PlainNumber(float value);

// An answer field: width blanks at row and column in the field colours, then the prompted input
// at inputColumn of the same row, typed in the field colours; the program's colours afterwards.
struct Field {
  int row;
  int column;
  int width;
  int inputColumn;
};

void AskInField(Console& con, const Field& field, std::string& target, ScreenStyle after = kProgramScreen);
void AskInField(Console& con, const Field& field, float& target, ScreenStyle after = kProgramScreen);
void AskInField(Console& con, const Field& field, std::int16_t& target, ScreenStyle after = kProgramScreen);

// The prompted input at row and column, into a number or a text.
template <typename Target>
void AskAt(Console& con, int row, int column, std::string_view prompt, bool questionMark, Target& target) {
  con.MoveCursor(row, column);
  con.PromptedInput(prompt, questionMark, target);
}

// A notice on a cleared screen: the bell, the text at its row and column, and a wait of the seconds
// (a key press ends it early and stays for the next read).
void ShowNotice(Console& con, const TextAt& notice, int seconds = 2);

// A prompted numeric input whose value is not used: the user only confirms.
void AwaitEnter(Console& con, std::string_view prompt, bool questionMark);
// The same at a row and column.
void AwaitEnterAt(Console& con, int row, int column, std::string_view prompt, bool questionMark);

}  // namespace supl
