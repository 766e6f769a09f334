// The summary report: the bytes it prints, its notices and a printer that fails.
#include <gtest/gtest.h>

#include <limits>

#include "console/base/Errors.h"
#include "console/print/PrintedPages.h"
#include "console/print/PrinterSetUp.h"
#include "console/print/PrinterSinks.h"
#include "SUPLPROG/Commands.h"
#include "tests/StockProgramFixture.h"

namespace supl::testing {
namespace {

const std::string kPclSetUp = PrinterLine(
                                  "\x1b"
                                  "E") +
                              PrinterLine("\x1b&l4E") + PrinterLine("\x1b&k4S") + PrinterLine("\x1b&a9L") +
                              PrinterLine("\x1b&a-4R");
const std::string kShortSetUp = std::string("\x1b\0\0\x1b\n", 5) + "\r\n";

// The heading for 13 weeks on 03-07-1991, every text at its printer column.
const std::string kHeading = PrinterLine(Spaces(13) + "STOCK RUNNING AVERAGE SUMMARY FOR  13  WEEKS") +
                             PrinterLine("(GROWTH RATE IS BASED ON PRICE OF FIRST AND LAST WEEK OF REPORT PERIOD)") +
                             PrinterLine(Spaces(25) + "REPORT DATE 03-07-1991") + PrinterLine(std::string(71, '=')) +
                             PrinterLine(Spaces(9) + "CURRENT" + Spaces(5) + "AVERAGE" + Spaces(6) + "ANNUAL") +
                             PrinterLine(Spaces(11) + "STOCK" + Spaces(5) + "STOCK" + Spaces(8) + "GROWTH" + Spaces(8) +
                                         "MESSAGE BASED ON THE") +
                             PrinterLine(" STOCK" + Spaces(5) + "PRICE" + Spaces(5) + "PRICE" + Spaces(7) + "RATE (%)" +
                                         Spaces(5) + "STOCK PRICE TO AVERAGE") +
                             PrinterLine("------" + Spaces(2) + "--------" + Spaces(2) + "----------" + Spaces(4) +
                                         "----------" + Spaces(3) + std::string(26, '-'));

// AAA: 20 weeks whose last 13 run from 10 through eleven weeks of 11 to 12 (average 11, growth
// g = 0.01412 a week, 107.323 % a year). BBB: 5 weeks. CCC: 13 weeks of 10 (on the average; the
// first grid rate below, -0.00001 a week, is -0.052 % a year).
const std::string kThreeStockLines =
    PrinterLine(" AAA" + Spaces(4) + "  12.000" + Spaces(3) + "  11.000" + Spaces(6) + " 107.323" + Spaces(4) +
                "ABOVE") +
    PrinterLine(" BBB" + Spaces(41) + "INSUFFICIENT RECORDS") +
    PrinterLine(" CCC" + Spaces(4) + "  10.000" + Spaces(3) + "  10.000" + Spaces(6) + "  -0.052" + Spaces(13) + "ON");

class ReportTest : public StockProgramSession {
 protected:
  void threeStocks() {
    tickerList({"AAA", "BBB", "CCC"});
    std::vector<float> aaa = SamePrice(7, 1);
    aaa.push_back(10);
    aaa.insert(aaa.end(), 11, 11);
    aaa.push_back(12);
    priceFile("AAA", PricesBytes(aaa));
    priceFile("BBB", PricesBytes(SamePrice(5, 20)));
    priceFile("CCC", PricesBytes(SamePrice(13, 10)));
  }
  std::string screenText() const {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += row(r) + "\n";
    return all;
  }
  // Choice 5, any key for the printer, then the weeks.
  void report(const std::string& weeks) {
    choose('5');
    type(" ");
    answer(weeks);
  }
};

TEST_F(ReportTest, PrintsTheHeadingOnceAndALineForEveryStock) {
  struct Case {
    std::int16_t selection;
    std::string expected;
  };
  const Case cases[] = {
      {300, kPclSetUp + kHeading + kThreeStockLines + PrinterLine("\x0c")},
      {0, kShortSetUp + kHeading + kThreeStockLines},
  };
  for (const Case& c : cases) {
    threeStocks();
    printerSelection(c.selection);
    printer.bytes.clear();
    const int finished = printer.reportsFinished;
    report("13");
    run();
    EXPECT_EQ(printer.bytes, c.expected) << c.selection;
    // One printer job, ended by the report itself.
    EXPECT_EQ(printer.reportsFinished, finished + 1);
    EXPECT_TRUE(atStockTimerMenu());
  }
}

// `suplprog report` writes what the text printer makes of the printed report, set-up and all: the
// set-up's line feed is the first line on paper, and moves the page break of a long list.
TEST_F(ReportTest, TheReportCommandWritesThePrintedReportsText) {
  // 78 stocks: more lines than a page holds.
  std::string list;
  for (char c = 'A'; c <= 'Z'; ++c) {
    for (char d : {'A', 'B', 'C'}) {
      const std::string ticker = std::string("Q") + c + d;
      list += ticker + "  ";
      priceFile(ticker, PricesBytes(SamePrice(13, 10)));
    }
  }
  writeFile(mkt1("TKRLIST"), list);
  for (const std::int16_t selection : {std::int16_t{0}, kPclPrinterSelection}) {
    printerSelection(selection);
    printer.bytes.clear();
    report("13");
    run();
    CommandIo io{{}, [] { return std::string(); }, clock, {}, {}};
    ASSERT_EQ(RunSubcommand({"report", "--root", root.string(), "--weeks", "13"}, io), kCommandDone) << io.err;
    EXPECT_EQ(io.out, PrintedText(printer.bytes, ChoosePaper(""))) << selection;
  }
}

TEST_F(ReportTest, AsksForThePrinterFirst) {
  choose('5');
  run();
  EXPECT_EQ(row(8), Spaces(27) + "PUT PRINTER ON LINE");
  EXPECT_EQ(row(10), Spaces(24) + "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(printer.bytes, "");
}

TEST_F(ReportTest, RefusesFewerWeeksThanOneAtItsPrompt) {
  threeStocks();
  printerSelection(300);
  choose('5');
  type(" ");
  for (const char* weeks : {"0", "", "-2", "0.5"}) {
    answer(weeks);
    idle();
  }
  answer("13");
  run();
  ASSERT_EQ(terminal.screensAtWaits.size(), 4u);
  EXPECT_EQ(terminal.screensAtWaits[3].text(10, 20, 37), "THE NUMBER OF WEEKS MUST BE 1 OR MORE");
  EXPECT_EQ(printer.bytes, kPclSetUp + kHeading + kThreeStockLines + PrinterLine("\x0c"));
}

TEST_F(ReportTest, AnEmptyTickerListPrintsNothingButTheSetUp) {
  for (const std::string& list : {std::string(), std::string(5, '\0') + "     "}) {
    writeFile(mkt1("TKRLIST"), list);
    printerSelection(300);
    printer.bytes.clear();
    report("13");
    idle();
    run();
    EXPECT_EQ(terminal.screensAtWaits.back().text(10, 29, 22), "NO TICKERS IN THE FILE");
    EXPECT_EQ(printer.bytes, kPclSetUp);
    EXPECT_TRUE(atStockTimerMenu());
  }
}

// Free slots and 0x00 records name no stock; a stock left with a negative first price by a
// distribution has no growth rate; a price below the average stands in the last column.
TEST_F(ReportTest, SkipsRecordsWithoutAStockAndReportsStocksWithoutARate) {
  writeFile(mkt1("TKRLIST"), "AAA  " + std::string(5, '\0') + "     DDD  ");
  priceFile("AAA", PricesBytes({-1, 5, 6}));
  priceFile("DDD", PricesBytes({6, 5, 4}));
  report("3");
  run();
  const std::string lines = printer.bytes.substr(printer.bytes.rfind(std::string(26, '-')) + 28);
  EXPECT_EQ(lines, PrinterLine(" AAA" + Spaces(41) + "NO RATE - PRICE OF 0 OR LESS") +
                       PrinterLine(" DDD" + Spaces(4) + "   4.000" + Spaces(3) + "   5.000" + Spaces(6) + " -99.911" +
                                   Spaces(25) + "BELOW"));
}

TEST_F(ReportTest, APrinterThatFailsAfterTheHeadingKeepsWhatWasPrinted) {
  struct Case {
    int code;
    int column;
    const char* message;
  };
  for (const Case& c : {Case{kErrDeviceFault, 29, "PRINTER NOT ON LINE"}, Case{kErrOutOfPaper, 32, "UNKNOWN ERROR"}}) {
    threeStocks();
    printerSelection(300);
    printer.bytes.clear();
    printer.failCode = c.code;
    printer.failAfterBytes = (kPclSetUp + kHeading).size();
    report("13");
    idle();
    run();
    EXPECT_EQ(printer.bytes, kPclSetUp + kHeading) << c.code;
    const std::string message = c.message;
    EXPECT_EQ(terminal.screensAtWaits.back().text(10, c.column, static_cast<int>(message.size())), message);
    EXPECT_TRUE(atHomeScreen());
    printer.failCode.reset();
  }
}

TEST_F(ReportTest, ADamagedPriceStopsTheReportWithTheErrorAndTheMenuWorksAfterwards) {
  tickerList({"AAA", "BBB"});
  priceFile("AAA", PricesBytes(SamePrice(3, 2)));
  priceFile("BBB", PricesBytes({1, std::numeric_limits<float>::quiet_NaN(), 3}));
  report("3");
  idle();
  choose('8');  // from the home screen to the screen list of the tickers
  run();
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 32, 13), "UNKNOWN ERROR");
  EXPECT_EQ(terminal.screensAtWaits.back().text(12, 32, 18), "THE STOCK IS BBB  ");
  EXPECT_NE(printer.bytes.find(" AAA"), std::string::npos);
  EXPECT_EQ(printer.bytes.find(" BBB"), std::string::npos);
  EXPECT_NE(screenText().find("BBB"), std::string::npos);
}

TEST_F(ReportTest, AReportThatFailsAtItsFirstStockPrintsNoHeading) {
  // The heading goes out with the first stock's line, once that stock has been worked out.
  tickerList({"BBB"});
  priceFile("BBB", PricesBytes({1, std::numeric_limits<float>::quiet_NaN(), 3}));
  report("3");
  idle();
  run();
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 32, 13), "UNKNOWN ERROR");
  EXPECT_EQ(printer.bytes, kShortSetUp);
}

}  // namespace
}  // namespace supl::testing
