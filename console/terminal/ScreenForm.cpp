/*
 * Builds screen forms from a few Console calls: move the cursor, set the colours, print, and read
 * input. The WriteAt overloads carry most of the placed text, and the box functions only return
 * strings, which the caller then places. Colours are Console state that outlasts each call, so
 * WriteHint and AskInField set the next colours themselves before they return.
 */
#include "console/terminal/ScreenForm.h"

#include "console/base/Cp437.h"
#include "console/numbers/NumberText.h"

namespace supl {

void UseStyle(Console& con, ScreenStyle style) { con.SetColors(style.foreground, style.background); }

void UseStyleWithBorder(Console& con, ScreenStyle style) { UseStyleWithBorder(con, style, kNormalBorder); }

void UseStyleWithBorder(Console& con, ScreenStyle style, Color border) {
  con.SetColors(style.foreground, style.background, border);
}

void WriteAt(Console& con, int row, int column, std::string_view text, LineEnd end) {
  con.MoveCursor(row, column);
  con.PrintText(text, end);
}

void WriteAt(Console& con, int row, int column, std::string_view text, ScreenStyle style, LineEnd end) {
  UseStyle(con, style);
  WriteAt(con, row, column, text, end);
}

void WriteHint(Console& con, int row, int column, std::string_view text) {
  // The line is closed while the field colours are still set; the program's colours come back only
  // after that.
  WriteAt(con, row, column, text, kFieldStyle);
  UseStyle(con, kProgramScreen);
}

void WriteTexts(Console& con, std::initializer_list<TextAt> texts) {
  for (const TextAt& at : texts) WriteAt(con, at.row, at.column, at.text);
}

void WriteColumns(Console& con, std::initializer_list<AtColumn> texts) {
  for (const AtColumn& at : texts) {
    con.TabTo(at.column);
    // Each text leaves the line open so that the next TabTo works on the same row. The empty print
    // after the loop closes the line once, even for an empty table.
    con.PrintText(at.text, LineEnd::KeepOpen);
  }
  con.PrintText("");
}

void WriteColumnsAt(Console& con, int row, std::initializer_list<AtColumn> texts) {
  con.MoveCursor(row, 1);
  WriteColumns(con, texts);
}

void WriteRuledTitle(Console& con, const RuledTitle& title) {
  WriteAt(con, title.row, title.column, title.title);
  // Box characters are single code page 437 bytes, so the length is also the number of columns
  // covered.
  WriteAt(con, title.row + 1, title.ruleColumn, Rule(kDoubleBox.horizontal, title.ruleLength));
}

void WriteParts(Console& con, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) con.PrintText(part, LineEnd::KeepOpen);
  con.PrintText("");
}

// The length must not be negative: the cast would turn it into a huge size and the string
// constructor would throw. Zero gives an empty text.
std::string Rule(char ch, int length) { return std::string(static_cast<std::size_t>(length), ch); }

// The result is two characters wider than the inside: an inside of 10 gives 12.
std::string BoxRule(char left, char fill, char right, int inside) { return left + Rule(fill, inside) + right; }
std::string BoxTop(const BoxLines& box, int inside) {
  return BoxRule(box.topLeft, box.horizontal, box.topRight, inside);
}
std::string BoxSides(const BoxLines& box, int inside) { return BoxRule(box.vertical, ' ', box.vertical, inside); }
std::string BoxBottom(const BoxLines& box, int inside) {
  return BoxRule(box.bottomLeft, box.horizontal, box.bottomRight, inside);
}

std::string BoxRow(const BoxLines& box, std::string_view text, int inside) {
  // Cuts first, then fills, so the row has the same width for any text: with an inside of 6,
  // "MENU" gets two blanks and "SETTINGS" becomes "SETTIN".
  std::string row(text.substr(0, static_cast<std::size_t>(inside)));
  row.resize(static_cast<std::size_t>(inside), ' ');
  return box.vertical + row + box.vertical;
}
std::string BoxMiddle(const BoxLines& box, int inside) {
  // teeRight is the left end, since its arm points right into the box. In kDoubleBox both tees are
  // the plain vertical edge, so there the rule runs between unbroken sides.
  return BoxRule(box.teeRight, box.horizontal, box.teeLeft, inside);
}
std::string BoxDoubleRule(int inside) {
  return BoxRule(cp437::kBoxDoubleTeeRight, cp437::kBoxDoubleHorizontal, cp437::kBoxDoubleTeeLeft, inside);
}

std::string PlainNumber(int value) { return NumberText(value) + " "; }
std::string PlainNumber(float value) { return NumberText(value) + " "; }

namespace {

// One body for the three target types; the type of target decides which input PromptedInput reads.
template <typename T>
void AskInFieldInto(Console& con, const Field& field, T& target, ScreenStyle after) {
  // Painting the blanks also leaves the field colours set, which the typed text then uses. The
  // line stays open, so no line end follows the blanks before the cursor moves back into the
  // field.
  WriteAt(con, field.row, field.column, Rule(' ', field.width), kFieldStyle, LineEnd::KeepOpen);
  con.MoveCursor(field.row, field.inputColumn);
  // No prompt and no question mark, so input begins exactly at inputColumn. The colours in after
  // are set only once the input has returned.
  con.PromptedInput("", false, target);
  UseStyle(con, after);
}

}  // namespace

void AskInField(Console& con, const Field& field, std::string& target, ScreenStyle after) {
  AskInFieldInto(con, field, target, after);
}
void AskInField(Console& con, const Field& field, float& target, ScreenStyle after) {
  AskInFieldInto(con, field, target, after);
}
void AskInField(Console& con, const Field& field, std::int16_t& target, ScreenStyle after) {
  AskInFieldInto(con, field, target, after);
}

void ShowNotice(Console& con, const TextAt& notice, int seconds) {
  // The screen is cleared in the colours current at the call, so a caller that wants others sets
  // them first.
  con.ClearScreen();
  con.Beep();
  WriteAt(con, notice.row, notice.column, notice.text);
  con.WaitSeconds(seconds);
}

void AwaitEnter(Console& con, std::string_view prompt, bool questionMark) {
  // The float makes this a numeric prompt; the value read is dropped on return.
  float unused = 0;
  con.PromptedInput(prompt, questionMark, unused);
}

void AwaitEnterAt(Console& con, int row, int column, std::string_view prompt, bool questionMark) {
  con.MoveCursor(row, column);
  AwaitEnter(con, prompt, questionMark);
}

}  // namespace supl
