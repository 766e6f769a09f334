// suplprog import: the layouts, separators, date forms and prices of the files people have, the
// weekly closes, the merge with a price file, the tickers, and the inputs refused with every file
// left as it was.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "console/files/DataLock.h"
#include "console/files/DataRoot.h"
#include "STKSTUDY/PriceCsv.h"
#include "STKSTUDY/PriceDates.h"
#include "tests/CommandFixture.h"

namespace supl::testing {
namespace {

using namespace std::chrono;
using stock::CalendarDay;
using stock::DayOrder;

// --- The parts alone ---

TEST(PriceDates, EveryFormReadsAsTheSameDay) {
  const CalendarDay jan5{year{2024}, month{1}, day{5}};
  for (const char* text : {"2024-01-05", "2024/01/05", "20240105", "05-Jan-24", "5-Jan-2024", "Jan 5 2024",
                           "January 5, 2024", "2024-01-05 16:00:00", "2024-01-05T16:00", " 5 jan 2024 "}) {
    // A year in front or a month by name settles the day, so these forms read even while the order
    // is Open.
    EXPECT_EQ(stock::DayOf(stock::ReadDate(text), DayOrder::Open), jan5) << text;
  }
  // Two numbers before the year: the order decides.
  for (const char* text : {"01/05/2024", "01-05-24", "01.05.2024"}) {
    // Reading and deciding are separate steps: one reading can be turned into a day under either
    // order, which lets a whole file be read before its order is known.
    const stock::DateReading date = stock::ReadDate(text);
    EXPECT_EQ(stock::DayOf(date, DayOrder::MonthFirst), jan5) << text;
    EXPECT_EQ(stock::DayOf(date, DayOrder::DayFirst), (CalendarDay{year{2024}, month{5}, day{1}})) << text;
    // With the order still open there is no day at all rather than a guess between 5 January and 1
    // May.
    EXPECT_EQ(stock::DayOf(date, DayOrder::Open), std::nullopt) << text;
  }
  // 13 cannot be a month, so a single date of this kind settles the order.
  EXPECT_EQ(stock::OrderOfDate(stock::ReadDate("13/01/2024")), DayOrder::DayFirst);
  EXPECT_EQ(stock::OrderOfDate(stock::ReadDate("01/13/2024")), DayOrder::MonthFirst);
  // Two-digit years: 00-68 are 20xx, 69-99 19xx.
  EXPECT_EQ(stock::DayOf(stock::ReadDate("05-Jan-68"), DayOrder::Open)->year(), year{2068});
  EXPECT_EQ(stock::DayOf(stock::ReadDate("05-Jan-69"), DayOrder::Open)->year(), year{1969});
  // The order is given here, so a refusal comes from the text itself: nothing there, a day the
  // month does not have, no number that can be a month, a missing day, an unknown month name or
  // one number too many.
  for (const char* text : {"", "2024-02-30", "13/13/2024", "yesterday", "2024-01", "Foo 5 2024", "1/2/3/4"}) {
    EXPECT_EQ(stock::DayOf(stock::ReadDate(text), DayOrder::MonthFirst), std::nullopt) << text;
  }
}

TEST(PriceDates, StoredDatesAndWeeks) {
  const CalendarDay newYearsEve{year{1999}, month{12}, day{31}};
  EXPECT_EQ(stock::StoredDateText(newYearsEve), "12/31/99");
  // The stored form has a two-digit year, and 99 comes back as 1999 by the same split of the
  // centuries as above.
  EXPECT_EQ(stock::ReadStoredDate("12/31/99"), newYearsEve);
  EXPECT_EQ(stock::ReadStoredDate("02/30/24"), std::nullopt);
  EXPECT_EQ(stock::ReadStoredDate("AB/CD/EF"), std::nullopt);
  // Monday 2024-01-01 to Sunday 2024-01-07 is one week; the Monday after starts the next.
  const long week = stock::WeekNumber({year{2024}, month{1}, day{1}});
  EXPECT_EQ(stock::WeekNumber({year{2024}, month{1}, day{7}}), week);
  EXPECT_EQ(stock::WeekNumber({year{2024}, month{1}, day{8}}), week + 1);
  // sys_days counts days before 1970-01-01 as negative, so week numbers must round down. Counted
  // from Monday 1969-12-29, the Sunday before is day -1: rounding down gives week -1, while
  // cutting toward zero would give 0 and join it to the week after.
  EXPECT_EQ(stock::WeekNumber({year{1969}, month{12}, day{28}}) + 1,
            stock::WeekNumber({year{1969}, month{12}, day{29}}));
  EXPECT_EQ(stock::DayOrderNamed("dd.mm.yyyy"), DayOrder::DayFirst);
  EXPECT_EQ(stock::DayOrderNamed("MDY"), DayOrder::MonthFirst);
  // ISO dates need no order of day and month, so the name stands for none; as a --date-format it
  // is a usage error.
  EXPECT_EQ(stock::DayOrderNamed("ISO"), std::nullopt);
}

TEST(PriceCsv, PricesAsFilesWriteThem) {
  using enum stock::LoneComma;
  // An empty price means the text is refused. Zero and negative numbers are refused along with
  // words, and 1e39 because it lies beyond the largest float, about 3.4e38.
  const struct {
    const char* text;
    // This says how a file's single comma is to be read. ByItsDigits judges each price alone:
    // 185,5 is a decimal, while 1,000 could be either and is refused.
    stock::LoneComma loneComma;
    std::optional<float> price;
  } cases[] = {
      {"185.00", Thousands, 185.0f},
      {"$1,234.50", Thousands, 1234.5f},
      {"1.234,50", Decimal, 1234.5f},
      {"12,5", Decimal, 12.5f},
      {"12.5", Decimal, 12.5f},
      {"+3", Thousands, 3.0f},
      // Of both marks the last is the decimal one, whichever the file's lone comma would be.
      {"1,234.50", Decimal, 1234.5f},
      {"1.234,50", Thousands, 1234.5f},
      {"1.234.567,5", ByItsDigits, 1234567.5f},
      // A mark written twice separates thousands; a lone "." is the decimal mark.
      {"1,234,567", Decimal, 1234567.0f},
      {"1.234.567", Decimal, 1234567.0f},
      {"1.234", Decimal, 1.234f},
      // A thousands separator stands between a digit and a group of three.
      {"1,5", Thousands, {}},
      {"1,2345", Thousands, {}},
      {"1,23.50", Decimal, {}},
      {"1.234,5.6", Decimal, {}},
      {",500", Thousands, {}},
      {"1,234,56", Thousands, {}},
      // A ledger's lone comma: decimal unless three digits follow it, which leaves it open.
      {"185,00", ByItsDigits, 185.0f},
      {"185,5", ByItsDigits, 185.5f},
      {"0,1234", ByItsDigits, 0.1234f},
      {"1,000", ByItsDigits, {}},
      {"1,000.00", ByItsDigits, 1000.0f},
      {"1,000,000", ByItsDigits, 1000000.0f},
      {"", Thousands, {}},
      {"null", Thousands, {}},
      {"-", Thousands, {}},
      {"0", Thousands, {}},
      {"-5", Thousands, {}},
      {"abc", Thousands, {}},
      {"1e39", Thousands, {}},
      {"nan", Thousands, {}},
      {"inf", Thousands, {}},
      {"12.5x", Thousands, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(stock::ReadPrice(c.text, c.loneComma), c.price) << c.text;
  // Blanks around an unquoted field go, a comma inside quotes belongs to the field, a doubled
  // quote stands for one, and two separators in a row leave an empty field between them.
  EXPECT_EQ(stock::CsvFields(R"( a ,"b, ""c""",,"d")", ','), (std::vector<std::string>{"a", "b, \"c\"", "", "d"}));
}

// --- Whole imports ---

class PriceImport : public CommandFixture {
 protected:
  // The ticker's price file as the weeks it holds.
  std::vector<std::pair<std::string, float>> weeksOf(const std::string& ticker) const {
    std::vector<std::pair<std::string, float>> weeks;
    const std::string bytes = contents(ticker);
    // A week takes 15 bytes: 8 of date, 4 of price as a stored single and 3 blanks. The loop stops
    // before an incomplete record, which the size check after it then reports.
    for (std::size_t at = 0; at + 15 <= bytes.size(); at += 15) {
      weeks.emplace_back(bytes.substr(at, 8), DecodeSingle(bytes.substr(at + 8, 4)));
      EXPECT_EQ(bytes.substr(at + 12, 3), "   ");
    }
    EXPECT_EQ(bytes.size() % 15, 0u);
    return weeks;
  }
  // The file name matters as much as the text: without --ticker, and with no tickers in the text,
  // the name gives the ticker, so ibm.csv is imported as IBM.
  Outcome import(const std::string& name, const std::string& text, std::vector<std::string> options = {}) {
    std::vector<std::string> args{"import"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(input(name, text));
    return run(args);
  }
};

using Weekly = std::vector<std::pair<std::string, float>>;

TEST_F(PriceImport, EveryLayoutSeparatorDateFormAndDecimalComma) {
  // Each case is a whole import into an empty data directory. Where a text shows the order of its
  // dates in just one line, that order holds for the rest: 19.01.2024 makes 12.01.2024 the 12th of
  // January.
  const struct {
    const char* what;
    std::string name, text;
    std::vector<std::string> options;
    // For a text with several stocks this is the one whose file is compared; the others are
    // imported too but not looked at.
    std::string ticker;
    // The weeks are expected oldest first with dates as MM/DD/YY, whatever the order and form in
    // the text.
    Weekly weeks;
  } cases[] = {
      {"one stock, quote site's columns",
       "ibm.csv",
       "Date,Open,High,Low,Close,Adj Close,Volume\n2024-01-05,1,2,0.5,185.25,180,100\n"
       "2024-01-12,1,2,0.5,186,181,100\n",
       {},
       "IBM",
       {{"01/05/24", 185.25f}, {"01/12/24", 186}}},
      {"one stock, --column names the adjusted close",
       "ibm.csv",
       "Date,Close,Adj Close\n2024-01-05,185.25,180\n",
       {"--column", "adj close"},
       "IBM",
       {{"01/05/24", 180}}},
      {"broker's Close/Last, $, newest first, month first shown by a 13",
       "aapl.csv",
       "Date,Close/Last,Volume,Open\n01/19/2024,$191.56,1,$1\n01/12/2024,$185.92,1,$1\n",
       {},
       "AAPL",
       {{"01/12/24", 185.92f}, {"01/19/24", 191.56f}}},
      {"byte-order mark, comments, quotes, thousands, Close*",
       "brk.csv",
       "\xEF\xBB\xBF# downloaded\n\n\"Date\",\"Adj. Close*\",\"Close*\"\n\"January 5, 2024\",\"1\",\"1,500.5\"\n"
       "\"Jan 12 2024\",\"1\",\"1,600\"\n",
       {},
       "BRK",
       {{"01/05/24", 1500.5f}, {"01/12/24", 1600}}},
      {"semicolons with a decimal comma, day first shown by a 19",
       "sap.csv",
       "Date;Close\r\n12.01.2024;1.234,50\r\n19.01.2024;99,5\r\n26.01.2024;1,234.50\r\n",
       {},
       "SAP",
       {{"01/12/24", 1234.5f}, {"01/19/24", 99.5f}, {"01/26/24", 1234.5f}}},
      {"a separator closing every line", "t.csv", "Date,Close,\n2024-01-05,7,\n", {}, "T", {{"01/05/24", 7}}},
      {"tabs, compact ISO dates, --ticker",
       "x.tsv",
       "date\tprice\n20240105\t10\n",
       {"--ticker", "xyz"},
       "XYZ",
       {{"01/05/24", 10}}},
      {"dates the file leaves open, and --date-format",
       "d.csv",
       "Date,Close\n05/01/2024,1\n",
       {"--date-format", "DD/MM/YYYY", "--ticker", "D"},
       "D",
       {{"01/05/24", 1}}},
      {"two-digit years of the last century", "old.csv", "Date,Close\n05-Jan-99,7\n", {}, "OLD", {{"01/05/99", 7}}},
      {"one column per ticker, empty cells",
       "many.csv",
       "Date,IBM,AAPL\n2024-01-05,10,\n2024-01-12,11,20\n",
       {},
       "AAPL",
       {{"01/12/24", 20}}},
      {"one row per ticker and date",
       "rows.csv",
       "symbol,date,close\nibm,2024-01-05,10\naapl,2024-01-05,5\n",
       {},
       "AAPL",
       {{"01/05/24", 5}}},
      {"ledger and hledger price directives among other lines",
       "j.ledger",
       "; prices\nP 2024/01/05 AAPL $185.00\n2024/01/06 * shop\n  expenses  $5\n  assets\n"
       "P 2024-01-12 12:00:00 \"AAPL\" 186 USD\n",
       {},
       "AAPL",
       {{"01/05/24", 185}, {"01/12/24", 186}}},
      {"directives with a decimal comma, and hledger's thousands",
       "j.journal",
       "P 2024-01-05 SAP 185,00 EUR\nP 2024-01-12 SAP 1.234,5 EUR\nP 2024-01-19 SAP 1,000.00 EUR\n",
       {},
       "SAP",
       {{"01/05/24", 185}, {"01/12/24", 1234.5f}, {"01/19/24", 1000}}},
      {"beancount price entries", "b.beancount", "2024-01-05 price AAPL 185.00 USD\n", {}, "AAPL", {{"01/05/24", 185}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = import(c.name, c.text, c.options);
    // A fatal failure ends the whole test, so the layouts after a failing one are not tried.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(weeksOf(c.ticker), c.weeks);
    // Several cases share a ticker, and a week already on file keeps its price. Without the
    // removal, AAPL's 185.92 for 01/12/24 from the broker's file would stand where the case with a
    // column per ticker expects 20.
    std::filesystem::remove_all(root());
  }
  // Standard input has no file name to take a ticker from, and this text names none, so --ticker
  // supplies it.
  const Outcome fromInput = run({"import", "--ticker", "abc", "-"}, "Date,Close\n2024-01-05,3\n");
  ASSERT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(weeksOf("ABC"), (Weekly{{"01/05/24", 3}}));
}

TEST_F(PriceImport, DailyPricesBecomeWeeklyClosesWithHolidaysAndGaps) {
  // Newest first: a full week, a week whose Friday is a holiday, a week with no price, a week whose
  // Friday has none ("null", counted), and a weekend price that closes its week.
  const Outcome outcome = import("abc.csv",
                                 "Date,Close\n2024-02-04,9\n2024-02-02,null\n2024-02-01,8\n"
                                 "2024-01-18,7\n2024-01-17,6\n"
                                 "2024-01-12,5\n2024-01-11,4\n2024-01-08,3\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // A week is stored under the date of its last price, not under its Friday. The second ends on
  // Thursday 01/18 with 7; in the last the Sunday price of 9 wins over Thursday's 8.
  EXPECT_EQ(weeksOf("ABC"), (Weekly{{"01/12/24", 5}, {"01/18/24", 7}, {"02/04/24", 9}}));
  // The skipped row is the "null" of 2024-02-02, and the gap is the week from 2024-01-22 to
  // 2024-01-28, for which nothing is stored.
  EXPECT_EQ(outcome.out,
            "ABC: 3 weeks read, 3 added, 0 already present, 0 completed, 0 rolled off, 1 rows skipped; the file "
            "holds 3 weeks, 2024-01-12 to 2024-02-04, 1 gaps\n");
  // A list entry is five bytes wide, so a ticker of three letters is filled up with two blanks.
  EXPECT_EQ(contents("TKRLIST"), "ABC  ");
}

TEST_F(PriceImport, MergesWithTheFileAndRepeatsWithoutChange) {
  put("ABC", Weeks({{"01/12/24", 20}, {"01/19/24", 21}}));
  put("TKRLIST", Listed({"ZZZ", "ABC"}));
  // An older week fills in before the first, a week the file has is kept, a newer one is added.
  const std::string prices = "Date,Close\n2024-01-05,19\n2024-01-12,99\n2024-01-26,22\n";
  const Outcome first = import("abc.csv", prices);
  ASSERT_EQ(first.status, 0) << first.err;
  // 01/12/24 stays at 20 although the import brings 99 for it.
  EXPECT_EQ(weeksOf("ABC"), (Weekly{{"01/05/24", 19}, {"01/12/24", 20}, {"01/19/24", 21}, {"01/26/24", 22}}));
  EXPECT_NE(first.out.find("3 weeks read, 2 added, 1 already present"), std::string::npos) << first.out;
  // ABC already has a slot, so the list gains no second entry and keeps its order.
  EXPECT_EQ(contents("TKRLIST"), Listed({"ZZZ", "ABC"}));

  const auto before = snapshot();
  const Outcome again = import("abc.csv", prices);
  ASSERT_EQ(again.status, 0) << again.err;
  // Repeating an import must leave the files byte for byte as they were, the newest week included,
  // since its close falls on the same day and is no later one.
  EXPECT_EQ(snapshot(), before);
  EXPECT_NE(again.out.find("3 weeks read, 0 added, 3 already present"), std::string::npos) << again.out;
}

TEST_F(PriceImport, ALaterCloseCompletesTheNewestWeekOnly) {
  // Entered on a Tuesday; the import has the same week's Friday, and an older week's other price.
  put("ABC", Weeks({{"01/05/24", 10}, {"01/09/24", 11}}));
  // 2024-01-04 lies in the week stored as 01/05/24, which is not the newest, so its 99 is dropped.
  // 2024-01-12 lies in the week of 01/09/24 and is later than that day, so it replaces both the
  // date and the price.
  const Outcome outcome = import("abc.csv", "Date,Close\n2024-01-04,99\n2024-01-12,12\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(weeksOf("ABC"), (Weekly{{"01/05/24", 10}, {"01/12/24", 12}}));
  // The older week counts as already present and the replaced one as completed; nothing is added.
  EXPECT_NE(outcome.out.find("1 already present, 1 completed"), std::string::npos) << outcome.out;
}

TEST_F(PriceImport, TheFileKeepsTheNewest104Weeks) {
  // 104 weeks from Friday 1999-01-01, then the 105th.
  std::string file;
  // Prices count the weeks from 1 to 104, so the price of a record tells which week it was. After
  // the loop friday stands one week past the last record, at 2000-12-29, and serves as the date to
  // import.
  sys_days friday = sys_days{year{1999} / 1 / 1};
  for (float price = 1; price <= 104; ++price, friday += days{7}) {
    file += Week(stock::StoredDateText(year_month_day{friday}), price);
  }
  put("ABC", file);
  const Outcome outcome = import("abc.csv", "Date,Close\n" + stock::IsoDateText(year_month_day{friday}) + ",500\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const Weekly weeks = weeksOf("ABC");
  // The size has to be right before front() and back() are used, as both need a vector that is not
  // empty.
  ASSERT_EQ(weeks.size(), 104u);
  // The week of 01/01/99 with price 1 has rolled off, so the file now begins with the second week.
  EXPECT_EQ(weeks.front(), (std::pair<std::string, float>{"01/08/99", 2}));
  EXPECT_EQ(weeks.back().second, 500);
  EXPECT_NE(outcome.out.find("1 added, 0 already present, 0 completed, 1 rolled off"), std::string::npos);
}

TEST_F(PriceImport, AFileWithUnreadableDatesIsRefusedForMergingAndReplaced) {
  // A record without a readable date belongs to no week, so new weeks cannot be placed around it.
  put("ABC", Weeks({{"01/05/24", 10}, {"AB/CD/EF", 11}}));
  const auto before = snapshot();
  const std::string prices = "Date,Close\n2024-01-12,12\n";
  const Outcome refused = import("abc.csv", prices);
  EXPECT_EQ(refused.status, 1);
  // The message counts records from 1, so the user can find the damaged one.
  EXPECT_NE(refused.err.find("week 2: the date \"AB/CD/EF\" does not read as MM/DD/YY"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--replace"), std::string::npos);
  EXPECT_EQ(snapshot(), before);

  // --replace does not merge, so the old dates need not be read: the good week of 01/05/24 goes
  // along with the damaged one.
  const Outcome replaced = import("abc.csv", prices, {"--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(weeksOf("ABC"), (Weekly{{"01/12/24", 12}}));

  // A stock of a file of several whose every row is skipped keeps its file as it is.
  const Outcome nothing = import("many.csv", "Date,ABC,XYZ\n2024-01-19,null,5\n", {"--replace"});
  ASSERT_EQ(nothing.status, 0) << nothing.err;
  EXPECT_EQ(weeksOf("ABC"), (Weekly{{"01/12/24", 12}}));
  // The other column of the same text has a price and is imported, which is why the run as a whole
  // succeeds.
  EXPECT_EQ(weeksOf("XYZ"), (Weekly{{"01/19/24", 5}}));
}

TEST_F(PriceImport, TickersAreHeldToTheTickerCheck) {
  // A file of one stock whose name is no ticker is refused, naming --ticker.
  const Outcome six = import("abcdef.csv", "Date,Close\n2024-01-05,1\n");
  EXPECT_EQ(six.status, 1);
  EXPECT_NE(six.err.find("\"ABCDEF\" is not a ticker"), std::string::npos) << six.err;
  EXPECT_NE(six.err.find("--ticker"), std::string::npos);
  // The ticker is checked before the data directory is made, so a refusal on a fresh system leaves
  // nothing behind.
  EXPECT_FALSE(std::filesystem::exists(root()));
  // So is a --ticker that fails (TKRLIST would keep five of its six characters).
  for (const char* ticker : {"abcdef", "ab/cd", "12"}) {
    const Outcome named = import("x.csv", "Date,Close\n2024-01-05,1\n", {"--ticker", ticker});
    EXPECT_EQ(named.status, 1) << ticker;
    // With the ticker given by option, the message has to point at that option, as the file name
    // played no part.
    EXPECT_NE(named.err.find("--ticker"), std::string::npos) << named.err;
    EXPECT_FALSE(std::filesystem::exists(root())) << ticker;
  }

  // In a file of several, such a ticker is named and left out, and --map renames one.
  put("TKRLIST", Listed({"OLD", " ", "OLD2"}));
  // The name to map matches without regard to case, and the new name is put in capitals: ^GSPC
  // becomes SPX. ABCDEF has no mapping and is left out, yet the status stays 0 because other
  // stocks remain.
  const Outcome several = import("many.csv", "Date,ABCDEF,^GSPC,brk.b\n2024-01-05,1,2,3\n", {"--map", "^gspc=spx"});
  ASSERT_EQ(several.status, 0) << several.err;
  EXPECT_NE(several.err.find("\"ABCDEF\""), std::string::npos) << several.err;
  EXPECT_EQ(weeksOf("SPX"), (Weekly{{"01/05/24", 2}}));
  EXPECT_EQ(weeksOf("BRK.B"), (Weekly{{"01/05/24", 3}}));
  // The first new ticker takes the free slot, the next is appended.
  EXPECT_EQ(contents("TKRLIST"), Listed({"OLD", "SPX", "OLD2", "BRK.B"}));
  EXPECT_FALSE(std::filesystem::exists(mkt1() / "ABCDEF"));
}

TEST_F(PriceImport, BadInputRefusesTheWholeImportAndChangesNothing) {
  put("ABC", Weeks({{"01/05/24", 10}}));
  put("TKRLIST", Listed({"ABC"}));
  const auto before = snapshot();
  const struct {
    const char* what;
    // The text with a zero byte is built with its length, 25, because a plain literal would end at
    // that byte and the rest of the line would be lost.
    std::string text;
    // Only part of the error text is compared. For the unquoted 1,500.50, the comma makes three
    // fields under a header of two; 1968 is refused because two-digit years cover 1969 to 2068.
    std::string message;
  } cases[] = {
      {"a bad date", "Date,Close\n2024-01-12,1\n2024-13-01,2\n", "abc.csv:3: \"2024-13-01\" is not a date"},
      {"a missing column", "Date,Open,Close\n2024-01-12,1,2\n2024-01-19,1\n", "abc.csv:3: a column is missing"},
      {"an unquoted thousands separator", "Date,Close\n2024-01-12,1,500.50\n",
       "abc.csv:2: more fields than the header"},
      {"not text", std::string("Date,Close\n2024-01-12,1\0\n", 25), "abc.csv:2: not a text file"},
      {"no usable row", "Date,Close\n2024-01-12,null\n2024-01-19,0\n", "abc.csv:1: no row with a date and a price"},
      {"every ticker left out", "Date,123,4X\n2024-01-12,1,2\n",
       "abc.csv:1: no price to import; left out, not tickers the stock timer takes"},
      {"no header", "hello,world\n1,2\n", "abc.csv:1: no header with a Date column"},
      {"no price column", "Date,Open,Volume\n2024-01-12,1,2\n", "abc.csv:1: no Close or Price column"},
      {"the order of day and month left open", "Date,Close\n01/05/2024,1\n02/03/2024,1\n",
       "abc.csv:2: the dates do not show whether the day or the month comes first"},
      {"both orders", "Date,Close\n13/01/2024,1\n01/13/2024,1\n", "abc.csv:3:"},
      {"a year a price file cannot hold", "Date,Close\n1968-12-31,1\n", "abc.csv:2: \"1968-12-31\" lies outside"},
      {"empty", "# nothing\n\n", "abc.csv:2: no prices in the file"},
      {"nothing at all", "", "abc.csv:1: no prices in the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good file beside it is not imported either.
    const Outcome outcome = run({"import", input("good.csv", "Date,Close\n2024-01-12,5\n"), input("abc.csv", c.text)});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("nothing was imported"), std::string::npos) << outcome.err;
    EXPECT_EQ(snapshot(), before);
  }
  // The file is not created, and the system's own reason is expected in the message.
  const Outcome missing = run({"import", (dir_ / "missing.csv").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("missing.csv: cannot be read: No such file or directory"), std::string::npos)
      << missing.err;
  const Outcome directory = run({"import", dir_.string()});
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.err.find(dir_.string() + ": is a directory; nothing was imported"), std::string::npos)
      << directory.err;
  // ISO names no order, and ABC lacks the "=" and new name that --map needs. Both are mistakes in
  // the command line and end with 2, not with the 1 of bad input.
  EXPECT_EQ(run({"import", "--date-format", "ISO", input("abc.csv", "")}).status, 2);
  EXPECT_EQ(run({"import", "--map", "ABC", input("abc.csv", "")}).status, 2);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PriceImport, DryRunWritesNothing) {
  const std::string prices = "Date,Close\n2024-01-12,5\n";
  const Outcome fresh = run({"import", "--dry-run", input("abc.csv", prices)});
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_NE(fresh.out.find("ABC: 1 weeks read, 1 added"), std::string::npos);
  // A dry run on a fresh system must not even make the data directory.
  EXPECT_FALSE(std::filesystem::exists(root()));

  put("ABC", Weeks({{"01/05/24", 10}}));
  const auto before = snapshot();
  const Outcome dry = run({"import", "--dry-run", input("abc.csv", prices)});
  ASSERT_EQ(dry.status, 0) << dry.err;
  // The count is that of the merged result, one week on file and one new, so the merge is worked
  // out in full and just not written.
  EXPECT_NE(dry.out.find("the file holds 2 weeks"), std::string::npos) << dry.out;
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PriceImport, WaitsForTheDataLockAndGivesUp) {
  // Putting an empty list makes the data directory, which has to be there for the lock below.
  put("TKRLIST", "");
  const auto before = snapshot();
  // The lock stays with the test until held goes out of scope at the end, so the import cannot
  // obtain it however long it waits.
  std::optional<DataLock> held = DataLock::take(root());
  ASSERT_TRUE(held);
  // The input is good, so the lock is the one reason left for the failure. The test takes as long
  // as the import is willing to wait.
  const Outcome outcome = import("abc.csv", "Date,Close\n2024-01-12,5\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("nothing was imported"), std::string::npos) << outcome.err;
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PriceImport, AnExportImportedAgainGivesTheSameFiles) {
  put("TKRLIST", Listed({"ABC", "BRK.B"}));
  // The weeks run over the turn of the century, where the stored text 01/07/00 sorts before
  // 12/29/99 and just the decoded dates are in order. The prices are ones that too few digits
  // would not bring back exactly.
  put("ABC", Weeks({{"12/29/99", 0.1f}, {"01/07/00", 1234.567f}, {"01/14/00", 3e-7f}}));
  put("BRK.B", Weeks({{"01/05/24", 400000.12f}}));
  const Outcome csv = run({"export"});
  const Outcome ledger = run({"export", "--format", "ledger"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.find("ticker,date,price\nABC,1999-12-29,0.1\nABC,2000-01-07,1234.567\n"), 0u) << csv.out;
  // The float nearest to 400000.12 is 400000.125, yet the export writes the shorter text, as that
  // reads back to the same float. The ticker with a dot is quoted in a directive.
  EXPECT_NE(ledger.out.find("P 2024-01-05 \"BRK.B\" 400000.12 USD\n"), std::string::npos) << ledger.out;
  // The bytes are kept before the loop deletes the files, so each format is compared with the
  // first state and not with what the other one produced.
  const std::string abc = contents("ABC"), brk = contents("BRK.B"), list = contents("TKRLIST");
  for (const Outcome* format : {&csv, &ledger}) {
    std::filesystem::remove_all(root());
    // The exported text names the tickers itself, so several stocks come back through standard
    // input without --ticker.
    const Outcome imported = run({"import", "-"}, format->out);
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The list returns in its old order because the export follows the list and the import appends
    // new tickers as it meets them.
    EXPECT_EQ(contents("TKRLIST"), list);
    EXPECT_EQ(contents("ABC"), abc);
    EXPECT_EQ(contents("BRK.B"), brk);
    EXPECT_EQ(run({"export"}).out, csv.out);
  }
}

}  // namespace
}  // namespace supl::testing
