// The sheets a PCL printer makes of a report's bytes, and their plain text: margins and text
// lengths of the two set-ups on both papers, page breaks, and what is no text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/print/PrintedPages.h"

namespace supl {
namespace {

const std::string kPclSetUp =
    "\x1b"
    "E\r\n\x1b&l4E\r\n\x1b&k4S\r\n\x1b&a9L\r\n\x1b&a-4R\r\n";
const std::string kShortSetUp("\x1b\x00\x00\x1b\n\r\n", 7);

std::string NumberedLines(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += "LINE " + std::to_string(i) + "\r\n";
  return lines;
}

TEST(PrintedPages, EachSetUpHasItsMarginsAndTextLengthOnEachPaper) {
  struct Case {
    std::string setUp;
    Paper paper;
    int topMargin;
    int leftMargin;
    int linesPerSheet;
  };
  const Case cases[] = {
      {kPclSetUp, Paper::Letter, 4, 9, 59},
      {kPclSetUp, Paper::A4, 4, 9, 63},
      {kShortSetUp, Paper::Letter, 3, 0, 60},
      {kShortSetUp, Paper::A4, 3, 0, 64},
  };
  for (const Case& c : cases) {
    // The set-up leaves the first line of the text area empty; the report's lines follow it.
    const int reportLines = 2 * c.linesPerSheet;
    const std::vector<PrintedPage> pages = PrintedPages(c.setUp + NumberedLines(reportLines), c.paper);
    ASSERT_EQ(pages.size(), 3u) << c.linesPerSheet;
    EXPECT_EQ(pages[0].topMargin, c.topMargin);
    EXPECT_EQ(pages[0].leftMargin, c.leftMargin);
    ASSERT_EQ(pages[0].lines.size(), static_cast<std::size_t>(c.linesPerSheet));
    EXPECT_EQ(pages[0].lines[0], "");
    EXPECT_EQ(pages[0].lines[1], "LINE 1");
    EXPECT_EQ(pages[1].lines[0], "LINE " + std::to_string(c.linesPerSheet));
    EXPECT_EQ(pages[2].lines, std::vector<std::string>{"LINE " + std::to_string(reportLines)});
    EXPECT_EQ(pages[2].leftMargin, c.leftMargin) << "the margins hold for every sheet";
  }
}

TEST(PrintedPages, AFormFeedEjectsTheSheetAndAnEmptySheetNeverComesOut) {
  // The summary report's end for a PCL printer: a form feed and a line end after the last line.
  const std::vector<PrintedPage> pages = PrintedPages(kPclSetUp + "ONE\r\n\x0c\r\nTWO\r\n\x0c\r\n", Paper::Letter);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines, (std::vector<std::string>{"", "ONE"}));
  // The line end after the form feed moves down a line on the new sheet.
  EXPECT_EQ(pages[1].lines, (std::vector<std::string>{"", "TWO"}));
  EXPECT_TRUE(PrintedPages(kPclSetUp + "\r\n\r\n\x0c", Paper::Letter).empty());
  EXPECT_TRUE(PrintedPages("", Paper::Letter).empty());
}

TEST(PrintedPages, OnlyPrintedCharactersAreText) {
  // Control bytes and escape sequences of other kinds print nothing; a carriage return alone
  // prints over the line; trailing blanks are cut.
  const std::string bytes =
      "A\x01\x7f\x1b(s0p12h10V\x1b&a+2CB   \rX\r\n\x1b\x1b"
      "C";
  const std::vector<PrintedPage> pages = PrintedPages(bytes, Paper::Letter);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].lines, (std::vector<std::string>{"X  B", "C"}));
}

TEST(PrintedPages, AResetEjectsWhatWasPrintedAndRestoresTheDefaults) {
  const std::vector<PrintedPage> pages = PrintedPages(kPclSetUp +
                                                          "FIRST\r\n\x1b"
                                                          "ESECOND",
                                                      Paper::Letter);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].topMargin, 3);
  EXPECT_EQ(pages[1].leftMargin, 0);
  EXPECT_EQ(pages[1].lines, std::vector<std::string>{"SECOND"});
}

TEST(PrintedPages, TheTextHasLineFeedsAFormFeedBetweenSheetsAndUtf8) {
  // Code page 437 bytes as a typed title holds them: e acute and the pound sign.
  const std::string text = PrintedText(kShortSetUp +
                                           "CAF\x82 \x9c"
                                           "5\r\n\x0cNEXT\r\n",
                                       Paper::Letter);
  EXPECT_EQ(text, "\nCAF\u00e9 \u00a35\n\fNEXT\n");
}

}  // namespace
}  // namespace supl
