// The weekly entry of several stocks and the entry of many weeks of one stock: the files they
// write byte for byte, the date and price checks, the 10 % warning, the 104-week limit, F1 and F7,
// and the error handlers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <new>

#include "console/base/Errors.h"
#include "STKSTUDY/DateEntry.h"
#include "STKSTUDY/EntryErrorHandlers.h"
#include "STKSTUDY/PriceEntry.h"
#include "SUPLPROG/Session.h"
#include "tests/StockEntryFixture.h"

namespace supl::testing {
namespace {

using WeeklyEntryTest = StockEntrySession;
using ManyWeeksTest = StockEntrySession;
using EntryFailures = StockEntrySession;

TEST(DateEntry, AcceptsEightCharactersWithSlashesAndSixDigits) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  };
  const Case cases[] = {
      {"12/31/92", "12/31/92"}, {"123192", "12/31/92"}, {"010293", "01/02/93"}, {"AB/CD/EF", "AB/CD/EF"},
      {"1a/2b/3c", "1a/2b/3c"}, {"12/31/9", nullptr},   {"12319", nullptr},     {"12/31/923", nullptr},
      {"1231a2", nullptr},      {"12-31-92", nullptr},  {"1/231/92", nullptr},  {"12/3/192", nullptr},
      {"12/319", nullptr},      {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> stored = AcceptedDate(c.typed);
    if (c.stored) {
      EXPECT_EQ(stored, std::optional<std::string>(c.stored)) << c.typed;
    } else {
      EXPECT_FALSE(stored) << c.typed;
    }
  }
}

TEST(PriceWarning, IsStrictlyBelowTheHighTimesTheSingleNearestToNinetyPercent) {
  EXPECT_TRUE(IsFarBelowHigh(44.99f, 50));
  EXPECT_FALSE(IsFarBelowHigh(45, 50));
  EXPECT_FALSE(IsFarBelowHigh(1, 0));  // a stock without weeks
  // 0.9 as a single is 0.89999998: 90 % of 10 is 8.9999998, below 9.
  EXPECT_FALSE(IsFarBelowHigh(9, 10));
  EXPECT_TRUE(IsFarBelowHigh(8.999999f, 10));
  // The product is not rounded to a single, where it would equal these prices.
  EXPECT_TRUE(IsFarBelowHigh(6.66f, 7.40f));
  EXPECT_TRUE(IsFarBelowHigh(0.963f, 1.07f));
}

TEST_F(WeeklyEntryTest, APassAsksEveryTickerInListOrderOnOneDate) {
  tickerList({"AAA", "BBB", "CCC"});
  counter(0);
  startWeeklyEntry("030891");
  answer("12.5");
  run();
  EXPECT_EQ(entryDate(), "03/08/91");
  EXPECT_EQ(counter(), CounterBytes(1));
  EXPECT_EQ(priceFile("AAA"), WeekBytes("03/08/91", 12.5f));
  EXPECT_EQ(text(6, 27, 18), "THE STOCK IS BBB  ");
  EXPECT_EQ(text(5, 24, 26), "ENTERING RECORD NUMBER  1 ");
  EXPECT_EQ(text(7, 32, 8), "03/08/91");
  EXPECT_EQ(text(9, 23, 28), " PRESS F1 AND ENTER TO EXIT ");

  answer("20");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(counter(), CounterBytes(2));
  answer("30.25");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(counter(), CounterBytes(0));
  EXPECT_EQ(priceFile("BBB"), WeekBytes("03/08/91", 20));
  EXPECT_EQ(priceFile("CCC"), WeekBytes("03/08/91", 30.25f));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(WeeklyEntryTest, ARefusedDuplicateTickerLeavesAPassWhereItStood) {
  // A pass left after its first ticker, and one of its tickers offered to the list again: the
  // refusal brings back the stock timer menu, not the pass, and the pass goes on later where it
  // stood.
  tickerList({"AAA", "BBB", "CCC"});
  counter(1);
  type("30");
  answer("BBB");
  enter();  // FILE ALREADY EXISTS - PRESS ENTER
  run();
  EXPECT_TRUE(atStockTimerMenu());
  EXPECT_EQ(counter(), CounterBytes(1));
  startWeeklyEntry("030891");
  run();
  EXPECT_EQ(text(6, 27, 18), "THE STOCK IS BBB  ");
}

TEST_F(WeeklyEntryTest, AppendsBehindTheStoredWeeksAndShowsTheRecordNumber) {
  tickerList({"AAA"});
  priceFile("AAA", WeeksBytes(1, 3));
  startWeeklyEntry("04/05/91");
  run();
  EXPECT_EQ(text(5, 24, 26), "ENTERING RECORD NUMBER  4 ");
  answer("7");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 3) + WeekBytes("04/05/91", 7));
}

TEST_F(WeeklyEntryTest, APositionTheListDoesNotReachStartsAtTheFirstTicker) {
  for (const int stale : {-1, 2, 3, 32767}) {
    tickerList({"AAA", "BBB"});
    counter(stale);
    std::filesystem::remove(path(mkt1("AAA")));
    answer("5");
    runRestartedWith(code::kNextTicker);
    EXPECT_EQ(priceFile("AAA").size(), 15u) << stale;
    EXPECT_EQ(counter(), CounterBytes(1)) << stale;
    EXPECT_EQ(text(6, 27, 18), "THE STOCK IS BBB  ") << stale;
  }
}

TEST_F(WeeklyEntryTest, AnEmptyListBringsTheMenuBackWithAWord) {
  counter(0);
  startWeeklyEntry("04/05/91");
  idle();
  run();
  EXPECT_EQ(rowDuringLastWait(10), std::string(18, ' ') + "THE LIST OF STOCKS IS EMPTY - USE 0 AT MENU");
  EXPECT_EQ(terminal.waitsMs.back(), 2000);
  EXPECT_TRUE(atStockTimerMenu());
  EXPECT_EQ(counter(), CounterBytes(0));
}

TEST_F(WeeklyEntryTest, APriceOfZeroOrLessIsAskedAgainAndNothingIsWritten) {
  tickerList({"AAA"});
  startWeeklyEntry("04/05/91");
  answer("0");
  run();
  EXPECT_EQ(text(4, 20, 31), "PRICE MUST BE GREATER THAN ZERO");
  EXPECT_EQ(text(12, 27, 21), "ENTER THE STOCK PRICE");
  EXPECT_EQ(priceFile("AAA"), "");
  // The console refuses letters and a number too large for a single with "Redo from start".
  answer("-3");
  answer("abc");
  answer("1e39");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(priceFile("AAA"), "");
  EXPECT_EQ(text(16, 1, 15), "Redo from start");
  EXPECT_EQ(text(20, 1, 15), "Redo from start");
  answer("8");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(priceFile("AAA"), WeekBytes("04/05/91", 8));
  EXPECT_EQ(terminal.beeps, 2);

  // The smallest single above zero is a price greater than zero, stored as the console read it.
  answer("1e-45");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(priceFile("AAA").substr(15), "04/05/91" + std::string("\x01\0\0\0", 4) + "   ");
}

TEST_F(WeeklyEntryTest, AWeekFarBelowTheHighIsStoredAndWarnedAbout) {
  struct Case {
    const char* price;
    bool warned;
  };
  for (const Case c : {Case{"44.99", true}, Case{"45", false}}) {
    tickerList({"AAA"});
    priceFile("AAA", WeekBytes("01/01/91", 50) + WeekBytes("01/08/91", 48));
    startWeeklyEntry("01/15/91");
    answer(c.price);
    const int beepsBefore = terminal.beeps;
    run();
    EXPECT_EQ(priceFile("AAA").size(), 45u) << c.price;  // written before the warning
    EXPECT_EQ(terminal.beeps - beepsBefore, c.warned ? 1 : 0) << c.price;
    if (c.warned) {
      EXPECT_EQ(text(18, 4, 71), " Price is more than 10% below the high. The high in the file is  50.000");
      EXPECT_EQ(cell(18, 4).fg, 15);
      EXPECT_EQ(cell(18, 4).bg, 14 & 7);
      EXPECT_EQ(text(20, 34, 11), "PRESS ENTER");
    } else {
      EXPECT_TRUE(atStockTimerMenu()) << c.price;
    }
  }
}

TEST_F(WeeklyEntryTest, The105thWeekRollsOffTheOldest) {
  tickerList({"AAA"});
  priceFile("AAA", WeeksBytes(1, 104));
  startWeeklyEntry("12/31/92");
  answer("120");
  run();
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(2, 104) + WeekBytes("12/31/92", 120));
  EXPECT_FALSE(std::filesystem::exists(path(mkt1("TEMPORARY"))));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(WeeklyEntryTest, ARollOffThatCannotRewriteTheFileLeavesItsWeeksAsTheyWere) {
  // A working file that cannot be removed stops the rewrite before the old file is replaced.
  tickerList({"AAA"});
  priceFile("AAA", WeeksBytes(1, 104));
  std::filesystem::create_directories(path(mkt1("TEMPORARY/KEEP")));
  startWeeklyEntry("12/31/92");
  answer("120");
  idle();
  run();
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 104)) << "never 105 weeks";
}

TEST_F(WeeklyEntryTest, AnAbortAtTheWarningStillKeepsTheFileAt104Weeks) {
  tickerList({"AAA", "BBB"});
  priceFile("AAA", WeeksBytes(1, 104));
  startWeeklyEntry("12/31/92");
  answer("1");  // far below the high of 114
  idle();       // F1 comes once the warning is shown
  pressF(1);
  enter();
  run();
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(2, 104) + WeekBytes("12/31/92", 1));
  EXPECT_EQ(counter(), CounterBytes(0));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(WeeklyEntryTest, F1AndEnterAtTheSecondTickerEndsThePassWithoutItsWeek) {
  tickerList({"AAA", "BBB", "CCC"});
  startWeeklyEntry("04/05/91");
  answer("10");
  run();
  EXPECT_EQ(counter(), CounterBytes(1));
  type("11");
  pressF(1);
  enter();
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(priceFile("AAA"), WeekBytes("04/05/91", 10));
  EXPECT_EQ(priceFile("BBB"), "");
  EXPECT_EQ(counter(), CounterBytes(0));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(WeeklyEntryTest, F7OpensTheCalculatorOnlyAtTheFirstTicker) {
  tickerList({"AAA", "BBB"});
  startWeeklyEntry("04/05/91");
  answer("10");
  run();
  // After the restart for the next ticker F7 is an ordinary key: the input rings the bell.
  EXPECT_EQ(console.keyTraps().state(7), TrapState::Off);
  pressF(7);
  answer("11");
  runRestartedWith(code::kNextTicker);
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(priceFile("BBB"), WeekBytes("04/05/91", 11));

  // At the first ticker after the method menu F7 is the calculator's, as in the stock timer menu.
  startWeeklyEntry("04/12/91");
  pressF(7);
  answer("12");
  run();
  EXPECT_EQ(text(6, 36, 10), "CALCULATOR");
  EXPECT_EQ(priceFile("AAA"), WeekBytes("04/05/91", 10));
  EXPECT_EQ(counter(), CounterBytes(0));
}

TEST_F(WeeklyEntryTest, F1AtTheMethodMenuResetsThePosition) {
  tickerList({"AAA", "BBB"});
  counter(1);
  openDataEntry();
  pressF(1);
  run();
  EXPECT_EQ(counter(), CounterBytes(0));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(WeeklyEntryTest, ARefusedDateSaysSoAndIsAskedAgainWithoutTheLastDateLost) {
  tickerList({"AAA"});
  writeFile(mkt1("CDD"), std::string("01/01/91") + std::string(120, ' '));
  startWeeklyEntry("1231a2");
  idle();
  run();
  EXPECT_EQ(rowDuringLastWait(13), "INPUT ERROR");
  EXPECT_EQ(entryDate(), "01/01/91");
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(row(13), "");  // asked again on a cleared screen
  EXPECT_EQ(text(10, 29, 16), " ENTER THE DATE ");

  startWeeklyEntry("12/31/9");
  answer("123192");
  run();
  EXPECT_EQ(entryDate(), "12/31/92");
  EXPECT_EQ(text(7, 32, 8), "12/31/92");
}

TEST_F(ManyWeeksTest, OneWeekPerRestartUntilFinished) {
  tickerList({"XYZ"});
  priceFile("XYZ", WeeksBytes(1, 2));
  startManyWeeks("xyz", "03/01/91");
  run();
  EXPECT_EQ(fileBytes(mkt1("SAVESTK")), "XYZ  ");
  EXPECT_EQ(entryDate(), "03/01/91");
  EXPECT_EQ(text(6, 29, 20), "THE STOCK IS - XYZ  ");
  EXPECT_EQ(text(7, 22, 34), "YOU ARE ENTERING RECORD NUMBER  3 ");
  EXPECT_EQ(text(8, 19, 39), "THE DATE OF THE LAST ENTRY WAS 02/01/90");

  // The restart for the next week comes back to the stock header of the stock in SAVESTK.
  answer("03/01/91");
  answer("15");
  type("2");
  runRestartedWith(code::kNextWeek);
  EXPECT_EQ(priceFile("XYZ"), WeeksBytes(1, 2) + WeekBytes("03/01/91", 15));
  EXPECT_EQ(text(7, 22, 34), "YOU ARE ENTERING RECORD NUMBER  4 ");
  EXPECT_EQ(text(8, 19, 39), "THE DATE OF THE LAST ENTRY WAS 03/01/91");
  EXPECT_EQ(console.keyTraps().state(7), TrapState::Off);

  answer("03/08/91");
  pressF(1);
  answer("16");
  type("3");
  runRestartedWith(code::kNextWeek);
  EXPECT_EQ(terminal.beeps, 1);  // F1 traps nothing here: the price input rings the bell
  EXPECT_EQ(priceFile("XYZ"), WeeksBytes(1, 2) + WeekBytes("03/01/91", 15) + WeekBytes("03/08/91", 16));
  EXPECT_EQ(entryDate(), "03/08/91");
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(ManyWeeksTest, KeyOneDropsThePriceAndAsksTheSameWeekAgain) {
  tickerList({"XYZ"});
  startManyWeeks("XYZ", "03/01/91");
  answer("15");
  type("4");  // not an option: the bell, and the options wait again
  type("1");
  run();
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(priceFile("XYZ"), "");
  EXPECT_EQ(text(10, 25, 23), " ENTER THE STOCK PRICE ");
  EXPECT_EQ(row(7), "");  // asked again without the header

  startManyWeeks("XYZ", "03/01/91");
  answer("15");
  type("1");
  answer("16");
  type("3");
  run();
  EXPECT_EQ(priceFile("XYZ"), WeekBytes("03/01/91", 16));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(ManyWeeksTest, TheWarningComesWithTheOptionsAndNothingIsWrittenBeforeAKey) {
  tickerList({"XYZ"});
  priceFile("XYZ", WeekBytes("01/01/91", 50));
  startManyWeeks("XYZ", "03/01/91");
  answer("44.99");
  run();
  EXPECT_EQ(text(18, 4, 72), " Price is more than 10% below the high.  The high in the file is  50.000");
  EXPECT_EQ(text(16, 23, 30), "IF FINISHED ---------- PRESS 3");
  EXPECT_EQ(priceFile("XYZ"), WeekBytes("01/01/91", 50));
  answer("03/01/91");
  answer("44.99");
  type("3");
  runRestartedWith(code::kNextWeek);
  EXPECT_EQ(priceFile("XYZ"), WeekBytes("01/01/91", 50) + WeekBytes("03/01/91", 44.99f));
}

TEST_F(ManyWeeksTest, The105thWeekRollsOffTheOldestBeforeTheNextWeek) {
  tickerList({"XYZ"});
  priceFile("XYZ", WeeksBytes(1, 104));
  startManyWeeks("XYZ", "12/31/92");
  answer("99");
  type("2");
  run();
  EXPECT_EQ(priceFile("XYZ"), WeeksBytes(2, 104) + WeekBytes("12/31/92", 99));
  EXPECT_EQ(text(7, 22, 36), "YOU ARE ENTERING RECORD NUMBER  105 ");
}

TEST_F(ManyWeeksTest, AStockNotInTheListIsRefusedAfterItsDate) {
  tickerList({"AAA"});
  startManyWeeks("QQQ", "03/01/91");
  run();
  EXPECT_EQ(text(10, 10, 61), "MUST FIRST ENTER THE STOCK IN THE TICKER LIST - USE 0 AT MENU");
  EXPECT_EQ(text(12, 28, 22), "PRESS ENTER FOR MENU? ");
  EXPECT_EQ(entryDate(), "03/01/91");
  EXPECT_TRUE(std::filesystem::exists(path(mkt1("QQQ"))));
  EXPECT_EQ(priceFile("QQQ"), "");

  startManyWeeks("QQQ", "03/08/91");
  enter();
  run();
  EXPECT_TRUE(atStockTimerMenu());
  EXPECT_EQ(entryDate(), "03/08/91");
}

TEST_F(ManyWeeksTest, MethodMReturnsToTheStockTimerMenu) {
  openDataEntry();
  run();
  EXPECT_EQ(text(16, 10, 61), "      The file length is limited to 104 weeks (2 years).     ");
  EXPECT_EQ(cell(16, 10).bg, 3);
  EXPECT_EQ(text(7, 25, 29), "STOCK TIMER DATA ENTRY METHOD");
  openDataEntry();
  type("m");
  run();
  EXPECT_TRUE(atStockTimerMenu());
}

// Nothing but a regular file is a price file: a device would swallow the weeks (or, /dev/full,
// fail them), and a FIFO would hold the program on its opening for ever. Each is refused before
// the price is asked, the stock named under the message; the position does not move.
TEST_F(EntryFailures, APriceFileThatIsADeviceOrAFifoIsRefusedAndNamed) {
  for (const char* kind : {"/dev/null", "/dev/full", "fifo"}) {
    tickerList({"AAA", "BBB"});
    counter(0);
    std::filesystem::remove(path(mkt1("AAA")));
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(path(mkt1("AAA")).c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink(kind, path(mkt1("AAA")));
    }
    startWeeklyEntry("04/05/91");
    idle();
    run();
    EXPECT_EQ(terminal.screensAtWaits.back().text(1, 1, 13), "UNKNOWN ERROR") << kind;
    EXPECT_EQ(terminal.screensAtWaits.back().text(3, 1, 18), "THE STOCK IS AAA  ") << kind;
    EXPECT_EQ(counter(), CounterBytes(0)) << kind;
    EXPECT_TRUE(atStockTimerMenu()) << kind;
  }
}

TEST_F(EntryFailures, AFifoInTheEntryOfManyWeeksEndsInItsHandler) {
  tickerList({"AAA"});
  ASSERT_EQ(::mkfifo(path(mkt1("AAA")).c_str(), 0644), 0);
  openDataEntry();
  type("2");
  answer("AAA");  // refused as the header reads the stock's weeks, before the date is asked
  idle();
  run();
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 29, 13), "UNKNOWN ERROR");
  EXPECT_TRUE(atStockTimerMenu());
}

// The data directory can be neither written nor added to: every file there is immutable.
TEST_F(EntryFailures, AReadOnlyDataDirectoryEndsInTheHandlerAndTouchesNothing) {
  tickerList({"AAA"});
  counter(0);
  priceFile("AAA", WeeksBytes(1, 2));
  const std::string before = priceFile("AAA");
  ImmutableDirectory readOnly(path("QUILM/MKT1"));
  if (!readOnly.applied()) GTEST_SKIP() << "immutable files are not available here";
  startWeeklyEntry("04/05/91");
  idle();
  run();
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 29, 13), "UNKNOWN ERROR");
  EXPECT_TRUE(atStockTimerMenu());
  readOnly.release();
  EXPECT_EQ(priceFile("AAA"), before);
  EXPECT_EQ(counter(), CounterBytes(0));
}

TEST_F(EntryFailures, RunningOutOfMemoryIsReportedAsSuch) {
  idle();
  run([](Session& s) {
    ArmDataEntryErrorHandler(s);
    throw std::bad_alloc();
  });
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 14, 54), "OUT OF MEMORY - DATA IS SAVED - MEMORY WILL BE CLEARED");
  EXPECT_EQ(terminal.waitsMs.back(), 3000);
  EXPECT_TRUE(atStockTimerMenu());
}

}  // namespace
}  // namespace supl::testing
