// The view of a stock: its window of weeks, the running average and the rate of increase.
#include <gtest/gtest.h>

#include <limits>

#include "tests/StockProgramFixture.h"

namespace supl::testing {
namespace {

// Plays whole sessions of the stock view and reads the result off the 80x25 screen. A test writes
// a price file, queues its keys with view(), type(), answer() and enter(), and then calls run(),
// after which row() gives the text of the screen where the program stopped. The keys must be
// queued before run(), and the next view() starts again from the menu choice.
class ViewTest : public StockProgramSession {
 protected:
  // Weeks 8 to 20 of ABC: 10, eleven times 11, then 13; their average 11.077.
  void twentyWeeks() {
    // The seven weeks at 50 lie outside the 13-week window. If they were counted, the average
    // would be 494 / 20 = 24.7 instead of 144 / 13 = 11.077.
    std::vector<float> weeks = SamePrice(7, 50);
    weeks.push_back(10);
    weeks.insert(weeks.end(), 11, 11);
    weeks.push_back(13);
    priceFile("ABC", PricesBytes(weeks));
  }
  // The row of the average after the listing.
  std::string averageRow() const {
    // Searched for because the row moves with the length of the listing; an empty result means
    // that no average was shown.
    for (int r = 1; r <= 25; ++r) {
      if (row(r).find("WEEK AVERAGE") != std::string::npos) return row(r);
    }
    return "";
  }
  // Goes as far as the number of weeks. Keys for the screens after that are the caller's to queue.
  void view(const std::string& ticker, const std::string& weeks) {
    choose('4');
    answer(ticker);
    answer(weeks);
  }
};

TEST_F(ViewTest, ListsThirteenOfTwentyWeeksWithTheirAverage) {
  twentyWeeks();
  // Typed in small letters, though the file was written as ABC and the listing shows it in
  // capitals.
  view("abc", "13");
  run();
  EXPECT_EQ(row(1), "    RN" + Spaces(7) + "DATE" + Spaces(9) + "PRICE" + Spaces(4) + "STOCK");
  EXPECT_EQ(row(2), "    ---    --------     --------   -----");
  // The window starts at record 20 - 13 + 1 = 8 and fills rows 3 to 15, one record each.
  EXPECT_EQ(row(3), "     8     08/01/90       10.000    ABC");
  EXPECT_EQ(row(15), "     20    08/02/90       13.000    ABC");
  EXPECT_EQ(row(16), "");
  EXPECT_EQ(row(17), "     13 WEEK AVERAGE      11.077    THE PRICE IS ABOVE THE AVERAGE");
  EXPECT_EQ(row(20), "     CALCULATE RATE OF INCREASE -- PRESS 1");
  EXPECT_EQ(row(21), "     CHART THE STOCK ------------- PRESS 2");
  EXPECT_EQ(row(22), "     RETURN TO STOCK TIMER MENU -- PRESS M");
}

TEST_F(ViewTest, TheRateOfIncreaseGrowsTheFirstPriceOfTheWindowToTheLast) {
  twentyWeeks();
  view("ABC", "13");
  type("1");
  run();
  EXPECT_EQ(row(8), Spaces(29) + "RATE OF INCREASE");
  // The growth from 10 to 13 is spread over 13 weeks, not over the 12 steps between them: the 13th
  // root of 1.3 is about 1.0204, while 12 steps would give 2.21 %.
  EXPECT_EQ(row(9), Spaces(9) + "WEEKLY COMPOUNDED GROWTH RATE FOR 13 WEEKS IS - " + Spaces(3) + "  2.038%");
  // 52 weeks at the rate shown: 1.02038 to the power of 52 is 2.855, a gain of 185.5 %.
  EXPECT_EQ(row(10), Spaces(9) + "THE ANNUALIZED GROWTH RATE IS -----------------" + Spaces(3) + " 185.5%");
  EXPECT_EQ(row(13), Spaces(19) + "FOR ANOTHER RUN ------------ PRESS 1");
  EXPECT_EQ(row(14), Spaces(19) + "GRAPH THE STOCK ------------ PRESS 2");
  EXPECT_EQ(row(15), Spaces(19) + "RETURN TO STOCK TIMER MENU - PRESS M");
}

TEST_F(ViewTest, TheRateOfIncreaseLeadsToAnotherRunOrTheMenu) {
  twentyWeeks();
  view("ABC", "13");
  type("1");
  // The first 1 opens the rate of increase from the listing; this one answers the rate screen and
  // asks for another run.
  type("1");
  run();
  EXPECT_EQ(row(10), Spaces(19) + "WHAT STOCK DO YOU WANT (Enter the ticker)?");

  view("ABC", "13");
  type("1");
  type("M");
  run();
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(ViewTest, TheViewOfAnotherRunEndsInTheStockTimerMenu) {
  twentyWeeks();
  view("ABC", "13");
  type("1");
  type("1");
  // No menu choice comes before this ticker, because another run goes straight to the ticker
  // question.
  answer("ABC");
  answer("13");
  type("M");
  run();
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(ViewTest, ThirtyNineWeeksShowTheLastThirteenOrAllWithPauses) {
  std::vector<float> weeks;
  // Each price equals its record number, so the average tells which weeks were counted: 20 for all
  // 39, but 33 for the last 13.
  for (int n = 1; n <= 39; ++n) weeks.push_back(static_cast<float>(n));
  priceFile("ABC", PricesBytes(weeks));
  view("ABC", "");  // the entire file: 39 weeks
  run();
  EXPECT_EQ(row(10), Spaces(19) + "TO VIEW THE LAST 13 WEEKS -- PRESS ENTER");
  EXPECT_EQ(row(11), Spaces(19) + "TO VIEW THE LAST 39 WEEKS -- PRESS 1");
  EXPECT_EQ(cell(13, 39).bg, 3);  // the answer field

  view("ABC", "");
  enter();  // the last 13, without pauses; the average is that of all 39 weeks
  run();
  EXPECT_EQ(row(3).substr(0, 7), "     27");
  EXPECT_EQ(row(15).substr(0, 7), "     39");
  EXPECT_EQ(row(17), "     39 WEEK AVERAGE      20.000    THE PRICE IS ABOVE THE AVERAGE");

  // Typing 39 leads to the same question as an empty answer does for this file.
  view("ABC", "39");
  answer("1");  // all 39, pausing after every 17
  run();
  EXPECT_EQ(row(3).substr(0, 7), "     1 ");
  EXPECT_EQ(row(19).substr(0, 7), "     17");
  EXPECT_EQ(row(20), "PRESS ENTER TO CONTINUE?");
}

TEST_F(ViewTest, ListsMoreThanThirtyNineWeeksWithoutPausesAndAFractionalWindowWidened) {
  priceFile("ABC", PricesBytes(SamePrice(60, 7)));
  view("ABC", "40");
  run();
  // Records 21 to 60 scrolled past without a pause, up to the three choices.
  EXPECT_EQ(row(1).substr(0, 7), "     44");
  EXPECT_EQ(row(19), "     40 WEEK AVERAGE       7.000    THE PRICE IS ON THE AVERAGE");
  EXPECT_EQ(row(24), "     RETURN TO STOCK TIMER MENU -- PRESS M");

  view("ABC", "12.5");  // records 48.5 rounded to 48 ... 60: 13 weeks
  run();
  EXPECT_EQ(row(3).substr(0, 7), "     48");
  // The sum runs over the 13 listed records but is divided by the 12.5 that was typed: 91 / 12.5 =
  // 7.28, which puts a steady price of 7 below its own average.
  EXPECT_EQ(row(17), "     12.5 WEEK AVERAGE     7.280    THE PRICE IS BELOW THE AVERAGE");
}

TEST_F(ViewTest, RefusesWeeksTheFileCannotGiveAndAsksAgain) {
  priceFile("ABC", PricesBytes(SamePrice(10, 7)));
  struct Case {
    const char* weeks;
    std::string notice;
  };
  // 1E6 is read as a number with an exponent and gets the notice for too many weeks. 0.5 is above
  // zero but still less than one week.
  const Case cases[] = {
      {"20", Spaces(19) + "THERE ARE ONLY  10  RECORDS IN THE FILE"},
      {"1E6", Spaces(19) + "THERE ARE ONLY  10  RECORDS IN THE FILE"},
      {"-5", Spaces(19) + "THE NUMBER OF WEEKS MUST BE 1 OR MORE"},
      {"0.5", Spaces(19) + "THE NUMBER OF WEEKS MUST BE 1 OR MORE"},
  };
  for (const Case& c : cases) {
    view("ABC", c.weeks);
    run();
    EXPECT_EQ(row(10), c.notice) << c.weeks;
    EXPECT_EQ(row(12), Spaces(29) + "PRESS ENTER TO REDO") << c.weeks;
    // The first session stopped at the notice so that it could be read; the same keys are played
    // again to see where Enter leads.
    view("ABC", c.weeks);
    enter();
    run();
    EXPECT_EQ(row(10), Spaces(19) + "WHAT STOCK DO YOU WANT (Enter the ticker)?") << c.weeks;
  }
}

TEST_F(ViewTest, WeeksThatAreNoNumberAreTypedAgainAndMinusZeroIsTheEntireFile) {
  priceFile("ABC", PricesBytes(SamePrice(10, 7)));
  // Three ways to be no number: no digits at all, a value beyond single precision (about 3.4E38),
  // and text after the digits.
  for (const char* typed : {"abc", "1E39", "5 weeks"}) {
    view("ABC", typed);
    run();
    EXPECT_TRUE(row(12) == "Redo from start" || row(13) == "Redo from start") << typed;
    view("ABC", typed);
    // The average over 10 weeks shows that -0 counts as zero, which stands for the whole file, and
    // is not refused like -5.
    answer("-0");
    run();
    EXPECT_EQ(averageRow(), "     10 WEEK AVERAGE       7.000    THE PRICE IS ON THE AVERAGE") << typed;
  }
}

TEST_F(ViewTest, AStockWithoutDataGoesBackToTheMenu) {
  // No price file is written for XYZ, so the notice comes right after the session has its answers.
  view("XYZ", "13");
  run();
  EXPECT_EQ(row(10), Spaces(25) + "FILE DOES NOT EXIST OR HAS NO DATA");
  view("XYZ", "13");
  enter();
  run();
  EXPECT_TRUE(atStockTimerMenu());
}

// A distribution larger than the old prices leaves them negative: no rate exists for them.
TEST_F(ViewTest, RefusesTheRateOfAWindowStartingAtAPriceOfZeroOrLess) {
  priceFile("ABC", PricesBytes({-2, 3, 4, 5}));
  // The empty answer takes all four records, so the window starts at the price of -2.
  view("ABC", "");
  type("1");
  run();
  EXPECT_EQ(row(10), Spaces(21) + "NO GROWTH RATE - A PRICE IS 0 OR LESS");
  EXPECT_EQ(row(12), Spaces(28) + "PRESS ENTER FOR THE MENU?");
  view("ABC", "");
  type("1");
  enter();
  run();
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(ViewTest, DamagedFilesEndWithAListingOrTheErrorAndTheMenuWorksAfterwards) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* weeks;
    std::string average;  // the row after the listing; empty: "UNKNOWN ERROR"
  };
  // Two records take 30 bytes, so the 8 more are about half of a third. It is counted with a price
  // of 0: (4 + 6 + 0) / 3 = 3.333, and the last price, 0, is below that.
  std::string twoAndAPiece = PricesBytes({4, 6}) + std::string(8, '\0');  // 2.53 records: 3
  const Case cases[] = {
      {"200 weeks", PricesBytes(SamePrice(200, 3)), "13",
       "     13 WEEK AVERAGE       3.000    THE PRICE IS ON THE AVERAGE"},
      {"one record", PricesBytes({5}), "1", "     1 WEEK AVERAGE        5.000    THE PRICE IS ON THE AVERAGE"},
      {"a record cut short", twoAndAPiece, "3", "     3 WEEK AVERAGE        3.333    THE PRICE IS BELOW THE AVERAGE"},
      {"not a number", PricesBytes({1, std::numeric_limits<float>::quiet_NaN(), 3}), "3", ""},
      {"infinite", PricesBytes({1, 2, std::numeric_limits<float>::infinity()}), "3", ""},
  };
  for (const Case& c : cases) {
    priceFile("ABC", c.bytes);
    view("ABC", c.weeks);
    // The error screen has given way to the home screen by the time run() returns, so it has to be
    // read from the screens kept at waits.
    if (c.average.empty()) idle();
    run();
    if (c.average.empty()) {
      EXPECT_EQ(terminal.screensAtWaits.back().text(10, 32, 13), "UNKNOWN ERROR") << c.name;
      EXPECT_TRUE(atHomeScreen()) << c.name;
    } else {
      EXPECT_EQ(averageRow(), c.average) << c.name;
    }
  }
  // The case before this one ended in the error, so a plain file viewed now shows that the session
  // still works.
  priceFile("ABC", PricesBytes({5}));
  view("ABC", "1");
  run();
  EXPECT_EQ(averageRow(), "     1 WEEK AVERAGE        5.000    THE PRICE IS ON THE AVERAGE");
}

}  // namespace
}  // namespace supl::testing
