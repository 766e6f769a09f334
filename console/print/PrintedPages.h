#pragma once
// What a PCL printer puts on paper from a report's bytes: the sheets it ejects and the characters on
// each, line by line. The text area of a sheet starts at the top margin and holds the text length
// in lines of 1/6 inch; its lines start at the left margin, in columns of 1/12 inch (the elite
// pitch of the set-up). A line feed past the text area, a form feed and a reset start a new sheet.
// The plain text and the PDF of a report are drawn from these sheets.
#include <string>
#include <string_view>
#include <vector>

namespace supl {

enum class Paper { Letter, A4 };

struct PaperSize {
  double widthPoints;
  double heightPoints;
  int lines;  // whole lines of 1/6 inch down the sheet
};

PaperSize SizeOf(Paper paper);

struct PrintedPage {
  int topMargin = 0;   // lines above the text area
  int leftMargin = 0;  // columns between the left edge of the printable area and column 1
  // From the top of the text area, each from the left margin (code page 437 bytes, no blanks at the
  // end); the last line holds text.
  std::vector<std::string> lines;
};

// The sheets that come out of the printer for the bytes, in order; a sheet with nothing on it
// never comes out. Understands line ends, form feeds, the PCL reset, top and left margins and
// cursor moves by rows and columns; every other control byte and escape sequence is passed over.
std::vector<PrintedPage> PrintedPages(std::string_view printerBytes, Paper paper);

// The sheets as plain UTF-8 text: each line ending in a line feed, a form feed between sheets.
std::string PagesAsText(const std::vector<PrintedPage>& pages);

// The plain text of a report's printer bytes.
std::string PrintedText(std::string_view printerBytes, Paper paper);

}  // namespace supl
