// The subcommands that only read the stock files: tickers, export and report; their command lines,
// and a data directory they may not write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>

#include "tests/CommandFixture.h"
#include "tests/Unprivileged.h"

namespace supl::testing {
namespace {

class StockCommands : public CommandFixture {
 protected:
  // Three stocks for a 13-week report: 20 weeks rising from 10 to 12 over the last 13, 5 weeks, and
  // 13 weeks at 7.
  void putThreeStocks() {
    // Seven older weeks at 5 lie before the report's 13. Were they counted, AAA's average would
    // fall below 11.
    std::vector<std::pair<std::string, float>> rising(7, {"01/05/24", 5});
    // The 13 weeks are one 10, eleven 11s and one 12, so the average is 143 / 13 = 11 and the last
    // price stands above it. The dates are all alike, so the figures rest on the order of the
    // records.
    for (int i = 0; i < 13; ++i) rising.emplace_back("01/05/24", i == 0 ? 10 : (i == 12 ? 12 : 11));
    put("AAA", Weeks(rising));
    put("BBB", Weeks(std::vector<std::pair<std::string, float>>(5, {"01/05/24", 5})));
    put("CCC", Weeks(std::vector<std::pair<std::string, float>>(13, {"01/05/24", 7})));
    // The blank entry is a free slot of the list; the listings and reports below have no line for
    // it.
    put("TKRLIST", Listed({"AAA", " ", "BBB", "CCC"}));
  }
};

TEST_F(StockCommands, TickersListsTheStocksOfTheList) {
  // No file has been put yet, so a missing list gives empty output.
  EXPECT_EQ(run({"tickers"}).out, "");
  // A slot of five zero bytes at the end must be passed over just like the blank one in the
  // middle.
  put("TKRLIST", Listed({"ABC", " ", "BRK.B"}) + std::string(5, '\0'));
  const Outcome outcome = run({"tickers"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "ABC\nBRK.B\n");
}

TEST_F(StockCommands, ExportNamesWhatItCannotWriteAsADate) {
  // The second date fills the eight characters of the field but is no date, so the two formats
  // have to treat it differently.
  put("ABC", Weeks({{"01/05/24", 12.5f}, {"1a/2b/3c", 13}}));
  put("TKRLIST", Listed({"ABC"}));
  const Outcome csv = run({"export", "abc"});
  EXPECT_EQ(csv.status, 0);
  // CSV keeps the unreadable date as stored, and the status stays 0 because the row is still
  // written. The lowercase argument finds ABC.
  EXPECT_EQ(csv.out, "ticker,date,price\nABC,2024-01-05,12.5\nABC,1a/2b/3c,13\n");
  EXPECT_NE(csv.err.find("ABC week 2: the date \"1a/2b/3c\" does not read as MM/DD/YY; written as it stands"),
            std::string::npos)
      << csv.err;
  const Outcome ledger = run({"export", "--format=ledger", "--currency", "EUR"});
  // A price directive has no place for a date that cannot be read, so the ledger form drops that
  // week and says so on the error stream.
  EXPECT_EQ(ledger.out, "P 2024-01-05 ABC 12.5 EUR\n");
  EXPECT_NE(ledger.err.find("left out"), std::string::npos);

  // A ticker named that is no ticker, or has no price file, refuses the export; nothing is made.
  const auto before = snapshot();
  EXPECT_EQ(run({"export", "ABCDEF"}).status, 1);
  const Outcome missing = run({"export", "ABC", "XYZ"});
  EXPECT_EQ(missing.status, 1);
  // ABC alone could be exported, yet none of its rows appear: the tickers have to be checked
  // before the first output.
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(StockCommands, ReportHasThePrintedReportsFigures) {
  putThreeStocks();
  const Outcome csv = run({"report", "--weeks", "13", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The figures the printed report rounds to 107.323 (AAA runs from 10 to 12) and -0.052 (CCC is flat).
  EXPECT_EQ(csv.out,
            "ticker,price,average,annual_growth_pct,position\n"
            "AAA,12,11,107.32271,ABOVE\n"
            "BBB,,,,INSUFFICIENT RECORDS\n"
            "CCC,7,7,-0.05198956,ON\n");
  // Where CSV leaves the fields of BBB empty, JSON has null, so a reader can tell a missing figure
  // from a 0.
  const Outcome json = run({"report", "--weeks=13", "--format", "json"});
  EXPECT_EQ(json.out,
            "[\n"
            "  {\"ticker\": \"AAA\", \"price\": 12, \"average\": 11, \"annual_growth_pct\": 107.32271, "
            "\"position\": \"ABOVE\"},\n"
            "  {\"ticker\": \"BBB\", \"price\": null, \"average\": null, \"annual_growth_pct\": null, "
            "\"position\": \"INSUFFICIENT RECORDS\"},\n"
            "  {\"ticker\": \"CCC\", \"price\": 7, \"average\": 7, \"annual_growth_pct\": -0.05198956, "
            "\"position\": \"ON\"}\n"
            "]\n");
  // Text: the printed report's lines, without a printer control byte; the set-up's line feed first.
  const Outcome text = run({"report", "--weeks", "13"});
  // The heading's date is part of the exact comparison, so the fixture must run the command with
  // this fixed date.
  EXPECT_EQ(text.out,
            "\n"
            "             STOCK RUNNING AVERAGE SUMMARY FOR  13  WEEKS\n"
            "(GROWTH RATE IS BASED ON PRICE OF FIRST AND LAST WEEK OF REPORT PERIOD)\n"
            "                         REPORT DATE 03-07-1991\n" +
                std::string(71, '=') +
                "\n"
                "         CURRENT     AVERAGE      ANNUAL\n"
                "           STOCK     STOCK        GROWTH        MESSAGE BASED ON THE\n"
                " STOCK     PRICE     PRICE       RATE (%)     STOCK PRICE TO AVERAGE\n"
                "------  --------  ----------    ----------   --------------------------\n"
                " AAA      12.000     11.000       107.323    ABOVE\n"
                " BBB                                         INSUFFICIENT RECORDS\n"
                " CCC       7.000      7.000        -0.052             ON\n");
  // A damaged price stops the report, naming its stock, and nothing is written.
  put("CCC",
      Weeks(std::vector<std::pair<std::string, float>>(13, {"01/05/24", std::numeric_limits<float>::quiet_NaN()})));
  // AAA and BBB come before the damaged stock and have good records, so empty output means the
  // report is held back until the last stock has been computed.
  for (const char* format : {"text", "csv"}) {
    const Outcome damaged = run({"report", "--weeks", "13", "--format", format});
    EXPECT_EQ(damaged.status, 1) << format;
    EXPECT_EQ(damaged.out, "") << format;
    EXPECT_NE(damaged.err.find("report: stopped at CCC"), std::string::npos) << damaged.err;
  }
  // The price files stay in place; without the list the report finds no stocks.
  std::filesystem::remove(mkt1() / "TKRLIST");
  const Outcome none = run({"report", "--weeks", "13", "--format", "csv"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("NO TICKERS IN THE FILE"), std::string::npos);
}

TEST_F(StockCommands, ReadOnADataDirectoryTheyMayNotWrite) {
  putThreeStocks();
  // Execute permission for others lets a different user pass through the test directory to the
  // data below it, but not list or write it.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
    ::chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
  }
  ::chmod(root().c_str(), 0555);
  std::filesystem::create_directories(dir_ / "in");
  const auto before = snapshot();
  // The superuser is not held back by mode bits, so the commands run without privilege; otherwise
  // the test would show nothing when started as root.
  EXPECT_TRUE(HoldsWithoutPrivilege([this] {
    return run({"tickers"}).out == "AAA\nBBB\nCCC\n" && run({"export", "CCC"}).status == 0 &&
           run({"report", "--weeks", "13", "--format", "csv"}).status == 0;
  }));
  const std::string prices = input("aaa.csv", "Date,Close\n2024-01-12,5\n");
  // The import has to fail under the same modes. That also proves the directory really is closed
  // to writing, without which the reading checks above would mean little.
  EXPECT_FALSE(HoldsWithoutPrivilege([this, &prices] { return run({"import", prices}).status == 0; }));
  EXPECT_EQ(snapshot(), before);
  // Write permission comes back because entries of a read-only directory cannot be deleted by an
  // ordinary owner, and the fixture's files have to be removed.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) ::chmod(entry.path().c_str(), 0755);
  ::chmod(root().c_str(), 0755);
}

TEST_F(StockCommands, WrongCommandLinesAreUsageErrors) {
  // The first word of a line is its subcommand, and the usage text shown must be the one for it.
  // The lines cover missing arguments, unknown options, a value given to a plain switch, a
  // repeated option and values out of range.
  const std::vector<std::vector<std::string>> lines = {
      {"import"},
      {"import", "--bogus", "x"},
      {"import", "--replace=yes", "x"},
      {"export", "--format", "xml"},
      {"export", "--format=xml", "--format", "csv"},
      {"tickers", "ABC"},
      {"report"},
      {"report", "--weeks", "0"},
      {"report", "--weeks", "ten"},
      {"report", "--weeks", "13", "--format", "pdf"},
      {"chart", "ABC"},
      {"chart", "ABC", "13"},
      {"chart", "ABC", "many", "--png", "x.png"},
      {"help", "nothing"},
  };
  for (const auto& line : lines) {
    const Outcome outcome = run(line);
    // Status 2 marks a wrong command line; a right one that fails on its data, such as an export
    // of an unknown ticker, ends with 1.
    EXPECT_EQ(outcome.status, 2) << line[0] << " " << (line.size() > 1 ? line[1] : "");
    EXPECT_NE(outcome.err.find("usage: suplprog " + line[0]), std::string::npos) << outcome.err;
  }
  EXPECT_NE(run({"report", "--weeks", "13", "--format", "pdf"}).err.find("report: --format takes text, csv or json\n"),
            std::string::npos);
  // No test data was put here, so the data directory would exist only if one of the refused lines
  // had made it.
  EXPECT_FALSE(std::filesystem::exists(root()));
  const Outcome help = run({"help", "import"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--date-format FMT"), std::string::npos);
  // A position of 0 means that the help begins with the usage line, and that asking for it after
  // the subcommand works too.
  EXPECT_EQ(run({"export", "--help"}).out.find("usage: suplprog export"), 0u);
}

}  // namespace
}  // namespace supl::testing
