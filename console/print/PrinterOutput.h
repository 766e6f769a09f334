#pragma once
// The printer as a target of the console's writes: the same PrintText, PrintNumber, TabTo and
// SkipSpaces (LineWriter), with the printer's own column counter and 80-column line. A closed line
// ends in carriage return and line feed; a line kept open sends nothing at its end.
#include <string_view>

#include "console/print/LineWriter.h"
#include "console/print/Printer.h"

namespace supl {

class PrinterOutput final : public LineWriter {
 public:
  explicit PrinterOutput(PrinterSink& sink) : sink_(sink) {}

  // Bytes that are no part of a printed line (set-up sequences); the column does not move.
  void sendRaw(std::string_view bytes);
  // The report is complete: a spooler gets its job now.
  void finishReport();

  // The column the next byte of the line is printed in (81 after a full line not yet continued).
  int column() const { return column_; }

 private:
  int lineColumn() const override { return column_; }
  void writeChars(std::string_view text) override;
  void newLine() override;

  PrinterSink& sink_;
  int column_ = 1;
};

}  // namespace supl
