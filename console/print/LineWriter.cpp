/*
 * Lays out text, numbers and column moves using only the current column, the character writer and
 * the line break that a derived class provides. Numbers become text first, so they share the
 * text's wrapping and line ending.
 */
#include "console/print/LineWriter.h"

#include <optional>
#include <string>

#include "console/print/PrintLayout.h"

namespace supl {

void LineWriter::endLine(LineEnd end) {
  switch (end) {
    case LineEnd::Close:
      newLine();
      break;
    case LineEnd::KeepOpen:
      break;
    case LineEnd::NextZone:
      // The column is read after the text has been written, so the padding starts where the text
      // ended.
      if (const std::optional<int> zone = layout::NextZoneStart(lineColumn())) {
        SkipSpaces(*zone - lineColumn());
      } else {
        newLine();
      }
      break;
  }
}

void LineWriter::PrintText(std::string_view text, LineEnd end) {
  if (layout::StartsOnNextLine(lineColumn(), text.size())) newLine();
  writeChars(text);
  endLine(end);
}

void LineWriter::PrintNumber(int value, LineEnd end) { PrintText(layout::PrintedNumber(value), end); }
void LineWriter::PrintNumber(float value, LineEnd end) { PrintText(layout::PrintedNumber(value), end); }
void LineWriter::PrintNumber(double value, LineEnd end) { PrintText(layout::PrintedNumber(value), end); }

void LineWriter::TabTo(int column) {
  column = layout::TabColumn(column);
  if (lineColumn() > column) newLine();
  // The column is read again since newLine may have reset it: from column 20, a target of 10
  // breaks the line and writes 9 blanks.
  SkipSpaces(column - lineColumn());
}

void LineWriter::SkipSpaces(int count) {
  if (count > 0) writeChars(std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace supl
