/*
 * Prints one line per listed stock, setting its latest price against its running average.
 * SummaryReport readies the printer, asks for the weeks and passes both choices on as
 * ReportSettings. PrintStockSummary then goes through the ticker list, letting SummarizeStock read
 * and work out each stock before PrintStockLine prints it. A StockSummary with a notice is printed
 * without its figures. The whole report goes through one PrinterOutput, finished only at the end.
 */
#include "STKSTUDY/SummaryReport.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/numbers/Picture.h"
#include "console/print/PrinterOutput.h"
#include "console/print/PrinterSetUp.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/GrowthRate.h"
#include "STKSTUDY/RunningAverage.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockPictures.h"
#include "SUPLPROG/PreparePrinter.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace stock {

namespace {

// The heading's first words, which also name the report for the printer.
constexpr std::string_view kSummaryTitle = "STOCK RUNNING AVERAGE SUMMARY";

constexpr char kFormFeed = '\x0c';

// A column of a printed line and its text.
struct PrintedAt {
  int column;
  // Only a view: a string built inside the braces of a PrintColumns call lives until that call
  // ends, so a PrintedAt must not be kept longer.
  std::string_view text;
};

// Each text leaves the line open and the empty text at the end closes it, so one call makes one
// printed line.
void PrintColumns(PrinterOutput& printer, std::initializer_list<PrintedAt> texts) {
  for (const PrintedAt& t : texts) {
    printer.TabTo(t.column);
    printer.PrintText(t.text, LineEnd::KeepOpen);
  }
  printer.PrintText("");
}

// The columns here match those of PrintStockLine and WordColumn; move them together.
void PrintHeading(PrinterOutput& printer, const ReportSettings& settings) {
  printer.TabTo(14);
  printer.PrintText(std::string(kSummaryTitle) + " FOR ", LineEnd::KeepOpen);
  printer.PrintNumber(settings.weeks, LineEnd::KeepOpen);
  printer.PrintText(" WEEKS");
  printer.PrintText("(GROWTH RATE IS BASED ON PRICE OF FIRST AND LAST WEEK OF REPORT PERIOD)");
  PrintColumns(printer, {{26, "REPORT DATE " + settings.today}});
  printer.PrintText(std::string(71, '='));
  PrintColumns(printer, {{10, "CURRENT"}, {22, "AVERAGE"}, {35, "ANNUAL"}});
  PrintColumns(printer, {{12, "STOCK"}, {22, "STOCK"}, {35, "GROWTH"}, {49, "MESSAGE BASED ON THE"}});
  PrintColumns(printer, {{2, "STOCK"}, {12, "PRICE"}, {22, "PRICE"}, {34, "RATE (%)"}, {47, "STOCK PRICE TO AVERAGE"}});
  PrintColumns(
      printer,
      {{1, "------"}, {9, "--------"}, {19, "----------"}, {33, "----------"}, {46, "--------------------------"}});
}

// The word stands in one of three columns under the heading's rule.
int WordColumn(std::string_view word) {
  if (word == "ABOVE") return 46;
  if (word == "ON") return 55;
  return 67;
}

void PrintStockLine(PrinterOutput& printer, const std::string& ticker, const StockSummary& summary) {
  if (!summary.notice.empty()) {
    // The notice takes the message column; with too few weeks the window holds no figures to
    // print.
    PrintColumns(printer, {{2, ticker}, {46, summary.notice}});
    return;
  }
  const std::string_view word = PriceAgainstAverage(summary.window);
  PrintColumns(printer, {{2, ticker},
                         {9, FormatPicture(summary.window.last, kPricePicture)},
                         {20, FormatPicture(summary.window.average, kPricePicture)},
                         {34, FormatPicture(summary.annualRate, kPricePicture)},
                         {WordColumn(word), word}});
}

}  // namespace

StockSummary SummarizeStock(RecordFiles& files, const std::string& ticker, float weeksToAverage) {
  const std::vector<PriceRecord> weeks = ReadWeeks(files, ticker);
  // With W = 12.5, 12 records are refused and 13 pass. As W is 1 or more, an empty file also ends
  // here and never reaches RunningAverage.
  if (static_cast<long double>(weeks.size()) < weeksToAverage) return {kInsufficientRecords, {}, 0};
  const WindowAverage window = RunningAverage(weeks, weeksToAverage, kListWindow, nullptr);
  // Tested before the search, which would never end on a first or last price of 0 or less.
  if (!HasGrowthRate(window.first, window.last)) return {"NO RATE - PRICE OF 0 OR LESS", window, 0};
  return {{}, window, SearchGrowthRate(window.first, window.last, weeksToAverage).annualPercent};
}

bool PrintStockSummary(RecordFiles& files, PrinterOutput& printer, const ReportSettings& settings) {
  const std::vector<std::string> stocks = ListedStocks(files);
  if (stocks.empty()) return false;
  for (std::size_t i = 0; i < stocks.size(); ++i) {
    // Set before the file is read: if an error leaves SummarizeStock, the clear below is skipped
    // and the name remains.
    if (settings.stockInWork != nullptr) *settings.stockInWork = stocks[i];
    const StockSummary summary = SummarizeStock(files, stocks[i], settings.weeks);
    if (settings.stockInWork != nullptr) settings.stockInWork->clear();
    // The heading goes out with the first stock's line, once that stock has been worked out.
    if (i == 0) PrintHeading(printer, settings);
    PrintStockLine(printer, stocks[i], summary);
  }
  if (settings.printerSelection == kPclPrinterSelection) printer.PrintText(std::string(1, kFormFeed));
  return true;
}

}  // namespace stock

namespace {

// Asked again while it is below 1: fewer weeks leave no window to average.
float AskReportWeeks(Console& con) {
  for (;;) {
    con.ClearScreen();
    // Back to 0 on each round, so an answer that leaves it unset is refused.
    float weeks = 0;
    con.MoveCursor(8, 18);
    con.PromptedInput("HOW MANY WEEKS DO YOU WISH TO AVERAGE", true, weeks);
    if (weeks >= 1) return weeks;
    con.Beep();
    WriteAt(con, 10, 20, kTooFewWeeksNotice);
    con.WaitSeconds(2);
  }
}

void NoTickersNotice(Session& s) {
  ShowNotice(s.con, {10, 29, "NO TICKERS IN THE FILE"});
  s.files.CloseAll();
}

}  // namespace

void SummaryReport(Session& s) {
  Console& con = s.con;
  con.ClearScreen();
  // Read once, so that the printer set-up and the closing form feed go by the same selection.
  const std::int16_t selection = s.mem().stock.printerSelection;
  PreparePrinter(s, selection, stock::kSummaryTitle);
  const float weeks = AskReportWeeks(con);
  con.ClearScreen();
  WriteAt(con, 12, 28, "PLEASE WAIT - WORKING");

  PrinterOutput printer(s.printer);
  const stock::ReportSettings settings{weeks, con.TodayText(), selection, &s.mem().stock.stockInWork};
  // An empty list still goes on to finish the job, as PreparePrinter has already run by then.
  if (!stock::PrintStockSummary(s.files, printer, settings)) NoTickersNotice(s);
  s.files.CloseAll();
  // The set-up, the heading and the lines make one printer job.
  printer.finishReport();
}

}  // namespace supl
