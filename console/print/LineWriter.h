#pragma once
// The column writer that the screen and the printer share: PrintText, PrintNumber, TabTo and
// SkipSpaces over a line of 80 columns with print zones every 14 columns, and how a write ends.
// Where the characters go (screen cells or printer bytes) is the writer's own.
#include <string_view>

namespace supl {

// How a write ends: the line is closed, kept open, or the cursor advances to the next print zone
// (zones start every 14 columns: 1, 15, 29, 43, 57, 71).
enum class LineEnd { Close, KeepOpen, NextZone };

class LineWriter {
 public:
  void PrintText(std::string_view text, LineEnd end = LineEnd::Close);
  void PrintNumber(int value, LineEnd end = LineEnd::Close);
  void PrintNumber(float value, LineEnd end = LineEnd::Close);
  void PrintNumber(double value, LineEnd end = LineEnd::Close);
  void TabTo(int column);
  void SkipSpaces(int count);

 protected:
  LineWriter() = default;
  LineWriter(const LineWriter&) = default;
  LineWriter& operator=(const LineWriter&) = default;
  ~LineWriter() = default;

 private:
  // The column the next character goes to (81 after a full line not yet continued).
  virtual int lineColumn() const = 0;
  // The characters from that column on; a full line continues on the next one.
  virtual void writeChars(std::string_view text) = 0;
  // The next character goes to column 1 of the next line.
  virtual void newLine() = 0;

  void endLine(LineEnd end);
};

}  // namespace supl
