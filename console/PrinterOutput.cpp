/*
 * Turns text, numbers and tab stops into bytes for a printer sink, breaking lines at the print
 * width. Numbers are formatted by the layout functions and then take the same path as text,
 * through PrintText and writeChars. The layout choices all rest on column_, the 1-based column of
 * the next character, which newLine sets back to 1.
 */
#include "console/PrinterOutput.h"

#include <optional>
#include <string>

#include "console/PrintLayout.h"

namespace supl {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void PrinterOutput::newLine() {
  sink_.send(kLineEnd);
  column_ = 1;
}

// A full line continues on the next printer line only when another byte follows, so that a line
// of exactly 80 characters closed by its line end is not followed by an empty one.
void PrinterOutput::writeChars(std::string_view text) {
  while (!text.empty()) {
    if (column_ > layout::kLineWidth) newLine();
    // At column 79 of 80 the room is 2; once both bytes are sent, column_ is 81, which marks a
    // full line.
    const std::size_t room = static_cast<std::size_t>(layout::kLineWidth - column_ + 1);
    const std::string_view piece = text.substr(0, room);
    sink_.send(piece);
    column_ += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
  }
}

void PrinterOutput::endLine(LineEnd end) {
  switch (end) {
    case LineEnd::Close:
      newLine();
      break;
    case LineEnd::KeepOpen:
      break;
    case LineEnd::NextZone:
      // With no further zone on this line, printing goes on at column 1 of the next.
      if (const std::optional<int> zone = layout::NextZoneStart(column_)) {
        SkipSpaces(*zone - column_);
      } else {
        newLine();
      }
      break;
  }
}

void PrinterOutput::PrintText(std::string_view text, LineEnd end) {
  if (layout::StartsOnNextLine(column_, text.size())) newLine();
  writeChars(text);
  endLine(end);
}

void PrinterOutput::PrintNumber(int value, LineEnd end) { PrintText(layout::PrintedNumber(value), end); }
void PrinterOutput::PrintNumber(float value, LineEnd end) { PrintText(layout::PrintedNumber(value), end); }
void PrinterOutput::PrintNumber(double value, LineEnd end) { PrintText(layout::PrintedNumber(value), end); }

void PrinterOutput::TabTo(int column) {
  column = layout::TabColumn(column);
  // A column already passed is reached on the next line; standing exactly on it sends nothing.
  if (column_ > column) newLine();
  SkipSpaces(column - column_);
}

void PrinterOutput::SkipSpaces(int count) {
  if (count > 0) writeChars(std::string(static_cast<std::size_t>(count), ' '));
}

// Bypasses the column count: column_ stays as it was.
void PrinterOutput::sendRaw(std::string_view bytes) { sink_.send(bytes); }

void PrinterOutput::finishReport() { sink_.finishReport(); }

}  // namespace supl
