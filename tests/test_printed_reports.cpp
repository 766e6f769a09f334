// The two printed reports through the printers that lay them out on sheets: pdf: and text: give the
// same pages on both papers for both set-ups, and lp: hands the PDF to the spooler with the report's
// name, or keeps the spooler's own words when it refuses the job.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/base/Errors.h"
#include "console/print/PrinterSinks.h"
#include "tests/ErrorOf.h"
#include "tests/StockProgramFixture.h"
#include "tests/TempDirectory.h"

namespace supl::testing {
namespace {

using namespace std::chrono_literals;

// What a command writes on its standard output.
std::string CommandOutput(const std::string& command) {
  // An empty string comes back both when the pipe cannot be opened and when the command writes
  // nothing, so callers see a failed tool as missing text.
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // The loop ends when fread gives 0, and appending by count rather than as a C string keeps
    // zero bytes in the output.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

// A line end at the end of the text adds no empty line: "A\n\nB\n" gives "A", "" and "B", and an
// empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A page's lines from its first text to its last, less the indentation they all share, empty lines
// in a row as one: where the text area starts on the sheet is the PDF's, and is checked on its own,
// and pdftotext gives a few empty lines for many.
std::vector<std::string> PageText(const std::string& page) {
  std::vector<std::string> lines;
  for (std::string& line : Lines(page)) {
    // Lines of blanks alone become empty first, so that the next test and the trimming below treat
    // them as empty lines.
    if (line.find_first_not_of(' ') == std::string::npos) line.clear();
    // An empty line is dropped only when the line kept before it is empty too; one at the very top
    // gets in here and is taken off by the second loop below.
    if (!(line.empty() && !lines.empty() && lines.back().empty())) lines.push_back(std::move(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  // The largest value stands for "no indentation seen yet", so the first line with text sets it.
  // Lines indented by 3 and 1 give 1, and they keep indentations of 2 and 0: the columns stay true
  // to each other.
  std::size_t indent = std::string::npos;
  for (const std::string& line : lines) {
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  }
  for (std::string& line : lines) line.erase(0, std::min(indent, line.size()));
  return lines;
}

// The pages of a text with a form feed between them (pdftotext also ends its last page with one).
std::vector<std::vector<std::string>> Pages(const std::string& text) {
  // "A\fB" and "A\fB\f" both give two pages, while "A\f\fB" gives three with an empty one in the
  // middle, so a blank sheet between others still counts.
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(PageText(text.substr(start, end - start)));
  }
  if (start < text.size()) pages.push_back(PageText(text.substr(start)));
  return pages;
}

// Brings every run of blanks down to one but keeps the line breaks: "A   B" becomes "A B " and a
// line end. It serves the comparison in which the words and their lines must agree but not their
// columns.
std::string Words(const std::vector<std::string>& lines) {
  std::string words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words += word + ' ';
    words += '\n';
  }
  return words;
}

// Runs the program to catch a report's raw bytes, then sends those same bytes through the sinks
// under test. Everything the sinks write goes to a directory of the test's own, which the
// destructor removes.
class PrintedReports : public StockProgramSession {
 protected:
  PrintedReports() : out(MakeTempDirectory("suplprog-sheets")) {}
  ~PrintedReports() override { std::filesystem::remove_all(out); }

  // The printer selection decides which set-up the report starts with, 300 for the PCL one and 0
  // for the short one, so it is made before any key is typed.
  std::string loanReport(std::int16_t selection, const std::string& years) {
    printerSelection(selection);
    type("112 ");  // the interest programs, the loan, a hard print, the printer on line
    // The years are passed as a C string so that the whole braced list has one element type.
    for (const std::string answer : {"HOUSE", "01/01/1991", "100000", "6.5", years.c_str()}) {
      type(answer);
      enter();
    }
    run();
    // Taking the bytes out leaves the capturing printer empty, so a second report in the same test
    // does not begin with the first one's bytes.
    return std::exchange(printer.bytes, {});
  }

  // Needs the ticker list and a price file for each ticker in place before the run, and empties
  // the capturing printer as loanReport does.
  std::string summaryReport(std::int16_t selection) {
    printerSelection(selection);
    tickerList({"AAA", "BBB"});
    priceFile("AAA", PricesBytes(SamePrice(20, 10)));
    priceFile("BBB", PricesBytes(SamePrice(5, 20)));
    choose('5');
    type(" ");
    answer("13");
    run();
    return std::exchange(printer.bytes, {});
  }

  // Each call makes a new sink, so a test that looks at failures() or prints twice through one
  // sink has to keep the result.
  std::unique_ptr<PrinterSink> sink(const std::string& spec, Paper paper = Paper::Letter) const {
    return MakePrinterSink(PrinterSettings{spec, 5000ms, out / "PRINTER.LOG", paper});
  }

  // The name goes ahead of the bytes and the finish comes last. Tests of failures wrap the whole
  // call, so they do not depend on which of the three steps raises the error.
  void print(PrinterSink& printerSink, const std::string& bytes, std::string_view title) const {
    printerSink.nameReport(title);
    printerSink.send(bytes);
    printerSink.finishReport();
  }

  std::filesystem::path out;
};

TEST_F(PrintedReports, PdfAndTextGiveTheSamePagesOfBothReportsForBothSetUpsOnBothPapers) {
  struct Case {
    std::string report;  // loan years, or "summary"
    std::int16_t selection;
    Paper paper;
    int pages;
    const char* size;
  };
  // One year of payments and the summary fit on a single sheet. Forty years show the paper's
  // effect: the four more lines an A4 sheet holds save one page for each set-up, 14 to 13 and 15
  // to 14. Sizes are in points, 72 to the inch, so Letter's 8.5 by 11 inches are 612 x 792.
  const Case cases[] = {
      {"1", 300, Paper::Letter, 1, "612 x 792"},       {"1", 0, Paper::A4, 1, "595.276 x 841.89"},
      {"40", 300, Paper::Letter, 14, "612 x 792"},     {"40", 300, Paper::A4, 13, "595.276 x 841.89"},
      {"40", 0, Paper::Letter, 15, "612 x 792"},       {"40", 0, Paper::A4, 14, "595.276 x 841.89"},
      {"summary", 300, Paper::Letter, 1, "612 x 792"}, {"summary", 0, Paper::A4, 1, "595.276 x 841.89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report + " for printer selection " + std::to_string(c.selection));
    const bool summary = c.report == "summary";
    const std::string bytes = summary ? summaryReport(c.selection) : loanReport(c.selection, c.report);
    ASSERT_FALSE(bytes.empty());
    const std::string pdf = (out / "report.pdf").string();
    const std::string text = (out / "report.txt").string();
    // The text sink appends, so the pages of the case before would be counted with this one's. The
    // PDF is replaced and needs no removal.
    std::filesystem::remove(text);
    print(*sink("pdf:" + pdf, c.paper), bytes,
          summary ? "STOCK RUNNING AVERAGE SUMMARY" : "LOAN AMORTIZATION SCHEDULE");
    print(*sink("text:" + text, c.paper), bytes, "");

    const std::string info = CommandOutput("pdfinfo " + pdf);
    // The line end belongs to the search: without it an expected 1 would also match 14.
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("Page size:       ") + c.size), std::string::npos) << info;

    const std::string plain = FileContents(text);
    // All control bytes but line feed and form feed, and DEL with them: 30 + 1 = 31. The length is
    // given because the set starts with a zero byte, which would otherwise end it at once.
    EXPECT_EQ(plain.find_first_of(std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0d\x0e\x0f\x10\x11\x12"
                                              "\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7f",
                                              31)),
              std::string::npos);
    const auto textPages = Pages(plain);
    // At a fixed pitch of 6 points (12 characters an inch) the PDF gives back every blank.
    const auto fixedPages = Pages(CommandOutput("pdftotext -layout -fixed 6 " + pdf + " -"));
    const auto layoutPages = Pages(CommandOutput("pdftotext -layout " + pdf + " -"));
    // These are assertions that stop the test, since the loop below indexes all three lists by the
    // pages of the text.
    ASSERT_EQ(textPages.size(), static_cast<std::size_t>(c.pages));
    ASSERT_EQ(fixedPages.size(), textPages.size());
    ASSERT_EQ(layoutPages.size(), textPages.size());
    for (std::size_t page = 0; page < textPages.size(); ++page) {
      // The fixed pitch allows an exact comparison, columns included; the plain layout chooses its
      // own spacing, so only its words are compared.
      EXPECT_EQ(fixedPages[page], textPages[page]) << "page " << page + 1;
      EXPECT_EQ(Words(layoutPages[page]), Words(textPages[page])) << "page " << page + 1;
    }
  }
}

TEST_F(PrintedReports, ThePdfPutsTheTextAreaWhereTheSetUpSetsIt) {
  // The title's first word at printer column 28: an inch of left margin and a quarter inch of
  // printable edge for the PCL set-up, the edge alone for the short one.
  for (const auto& [selection, left] : {std::pair{std::int16_t{300}, 234.0}, std::pair{std::int16_t{0}, 180.0}}) {
    const std::string pdf = (out / "loan.pdf").string();
    print(*sink("pdf:" + pdf), loanReport(selection, "1"), "LOAN AMORTIZATION SCHEDULE");
    const std::string boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 " + pdf + " -");
    // Matches a word element holding just LOAN. Its coordinates stand before the text in the same
    // element, so the backward search from here finds this word's xMin and not a neighbour's.
    const std::size_t word = boxes.find(">LOAN<");
    ASSERT_NE(word, std::string::npos) << boxes;
    const std::size_t xMin = boxes.rfind("xMin=\"", word);
    // The 6 skips xMin=" and stod stops at the closing quote. Column 28 has 27 columns before it,
    // 162 points at 6 each; with the 18 points of the edge that is 180, and the PCL margin of 9
    // columns adds 54 to make 234.
    EXPECT_NEAR(std::stod(boxes.substr(xMin + 6)), left, 0.5) << selection;
    EXPECT_NE(CommandOutput("pdfinfo " + pdf).find("Title:           LOAN AMORTIZATION SCHEDULE"), std::string::npos);
  }
}

TEST_F(PrintedReports, TextReportsAreAppendedAPageApartAndAPdfIsReplaced) {
  const std::string bytes = summaryReport(0);
  const std::string text = (out / "reports.txt").string();
  const auto sheets = sink("text:" + text);
  print(*sheets, bytes, "");
  const std::string once = FileContents(text);
  print(*sheets, bytes, "");
  // The form feed comes with the second report: the contents read after the first one did not have
  // it yet.
  EXPECT_EQ(FileContents(text), once + "\f" + once);

  const std::string pdf = (out / "report.pdf").string();
  // A long report goes first, so that pages left over from it would show in the count after the
  // one-page summary.
  print(*sink("pdf:" + pdf), loanReport(0, "40"), "");
  print(*sink("pdf:" + pdf), bytes, "");
  EXPECT_NE(CommandOutput("pdfinfo " + pdf).find("Pages:           1\n"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out)) names.push_back(entry.path().filename());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"report.pdf", "reports.txt"})) << "no temporary file is left";
}

TEST_F(PrintedReports, APdfThatCannotBeWrittenIsPrinterNotOnLineWithItsReasonKept) {
  // The missing parent directory makes the write fail; the sink is kept in a variable because its
  // failures are read after the error.
  const auto sheets = sink("pdf:" + (out / "no-such-directory" / "report.pdf").string());
  EXPECT_EQ(ErrorOf([&] { print(*sheets, summaryReport(0), "STOCK RUNNING AVERAGE SUMMARY"); }), kErrDeviceFault);
  ASSERT_EQ(sheets->failures().size(), 1u);
  EXPECT_NE(sheets->failures()[0].find("STOCK RUNNING AVERAGE SUMMARY"), std::string::npos);
  EXPECT_NE(sheets->failures()[0].find("No such file or directory"), std::string::npos) << sheets->failures()[0];
}

// A stand-in lp first on PATH: it records its arguments and its input, then answers as told.
class SpoolerStandIn : public PrintedReports {
 protected:
  // The directory goes in front of PATH and does not replace it, since the script needs cat and
  // the tests need the PDF tools from the old entries.
  SpoolerStandIn() : savedPath(std::getenv("PATH")) {
    std::filesystem::create_directory(out / "bin");
    ::setenv("PATH", ((out / "bin").string() + ":" + savedPath).c_str(), 1);
  }
  ~SpoolerStandIn() override { ::setenv("PATH", savedPath.c_str(), 1); }

  // The answer becomes the script's last lines, so its exit status is what the spooler command
  // ends with. Before it, each argument goes to args on a line of its own and the whole input is
  // read into input.pdf.
  void standIn(const std::string& answer) const {
    const std::filesystem::path lp = out / "bin" / "lp";
    std::FILE* script = std::fopen(lp.c_str(), "w");
    std::fprintf(script, "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s/args'\ncat > '%s/input.pdf'\n%s\n", out.c_str(),
                 out.c_str(), answer.c_str());
    std::fclose(script);
    // fopen makes a file without the execute permission, and the shell script could not be run as
    // lp without it.
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  }

  std::string savedPath;
};

TEST_F(SpoolerStandIn, LpGetsTheReportsPdfWithItsNameAndTheDestination) {
  standIn("echo 'request id is office-7 (1 file(s))'");
  const std::string bytes = loanReport(300, "1");
  print(*sink("lp:office", Paper::A4), bytes, "LOAN AMORTIZATION SCHEDULE");
  // One line stands for one argument, so the title on a single line shows that its blanks did not
  // split it.
  EXPECT_EQ(FileContents(out / "args"), "-t\nLOAN AMORTIZATION SCHEDULE\n-o\nmedia=A4\n-d\noffice\n");
  const std::string pdf = (out / "input.pdf").string();
  EXPECT_EQ(FileContents(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(Pages(CommandOutput("pdftotext -layout -fixed 6 " + pdf + " -")), Pages(PrintedText(bytes, Paper::A4)));
  EXPECT_NE(FileContents(out / "PRINTER.LOG").find("request id is office-7"), std::string::npos);

  // With no name after the colon there is no -d at all. The script overwrites args on each run, so
  // only this second job is seen.
  print(*sink("lp:"), bytes, "LOAN AMORTIZATION SCHEDULE");
  EXPECT_EQ(FileContents(out / "args"), "-t\nLOAN AMORTIZATION SCHEDULE\n-o\nmedia=Letter\n")
      << "the default destination";
}

TEST_F(SpoolerStandIn, ARefusedJobIsPrinterNotOnLineAndLpsOwnWordsAreKept) {
  standIn("echo 'lp: The printer or class does not exist.' >&2; exit 1");
  const auto sheets = sink("lp:nowhere");
  EXPECT_EQ(ErrorOf([&] { print(*sheets, summaryReport(0), "STOCK RUNNING AVERAGE SUMMARY"); }), kErrDeviceFault);
  ASSERT_EQ(sheets->failures().size(), 1u);
  // The failure kept for the user has the report's name and lp's message; the exit status is
  // looked for in the log below.
  EXPECT_EQ(sheets->failures()[0],
            "the report \"STOCK RUNNING AVERAGE SUMMARY\" was not printed: lp: The printer or class does not exist.");
  const std::string log = FileContents(out / "PRINTER.LOG");
  EXPECT_NE(log.find("lp: The printer or class does not exist."), std::string::npos) << log;
  EXPECT_NE(log.find("ended with status 1"), std::string::npos) << log;
}

TEST_F(SpoolerStandIn, AReportWithNothingOnPaperIsNoJob) {
  standIn("exit 0");
  print(*sink("lp:"), std::string("\x1b\x00\x00\x1b\n\r\n", 7), "LOAN AMORTIZATION SCHEDULE");
  EXPECT_FALSE(std::filesystem::exists(out / "args"));
}

}  // namespace
}  // namespace supl::testing
