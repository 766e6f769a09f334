// The erasure of a stock: its price file and its ticker, the list rewritten through TEMPFILE.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/StockProgramFixture.h"

namespace supl::testing {
namespace {

// Plays the stock program's erase choice, menu item 7, and checks what is left on disk. A test
// lays out TKRLIST and the price files first, gives the keys through erase(), and only then calls
// run(). Afterwards it compares the list byte for byte, looks for the files and reads the notice
// from the screen kept at the last wait.
class EraseTest : public StockProgramSession {
 protected:
  void erase(const std::string& ticker) {
    choose('7');
    answer(ticker);
    idle();  // the notice's 2 seconds
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(mkt1(name))); }
  // By the time run() returns the menu has replaced the notice, so it is read from the kept
  // screen. 35 is the notice's full length.
  std::string removedNotice() const { return terminal.screensAtWaits.back().text(10, 20, 35); }
};

TEST_F(EraseTest, RemovesThePriceFileAndTheTickerAndKeepsTheOthersInOrder) {
  struct Case {
    const char* name;
    std::string list;  // TKRLIST before
    const char* erased;
    std::string listAfter;
  };
  // A list record is five bytes, the ticker padded with blanks. The third list holds 20 bytes in
  // four records, and only AAA's five are left. In the last case the price file BBB goes although
  // the list stays as it was.
  const Case cases[] = {
      {"the middle one, typed in lower case", "AAA  BBB  CCC  ", "bbb", "AAA  CCC  "},
      {"the only one", "BBB  ", "BBB", ""},
      {"0x00 and blank records go too", std::string("AAA  ") + std::string(5, '\0') + "     BBB  ", "BBB", "AAA  "},
      {"one that is not listed", "AAA  ", "BBB", "AAA  "},
  };
  for (const Case& c : cases) {
    // Each case erases BBB, so the files are written afresh every time round.
    writeFile(mkt1("TKRLIST"), c.list);
    priceFile("AAA", PricesBytes({1, 2}));
    priceFile("BBB", PricesBytes({3}));
    writeFile(mkt1("BBB.OLD"), "keep");
    erase(c.erased);
    run();
    EXPECT_EQ(removedNotice(), "THE FILE HAS BEEN REMOVED FROM DISK") << c.name;
    EXPECT_TRUE(atStockTimerMenu()) << c.name;
    EXPECT_EQ(fileBytes(mkt1("TKRLIST")), c.listAfter) << c.name;
    EXPECT_FALSE(exists("BBB")) << c.name;
    EXPECT_FALSE(exists("TEMPFILE")) << c.name;
    EXPECT_EQ(priceFile("AAA"), PricesBytes({1, 2})) << c.name;
    EXPECT_TRUE(exists("BBB.OLD")) << "exactly the one file";
  }
}

TEST_F(EraseTest, AListedStockWithoutAPriceFileIsTakenOffTheList) {
  tickerList({"AAA", "NEW"});
  erase("NEW");
  run();
  EXPECT_EQ(removedNotice(), "THE FILE HAS BEEN REMOVED FROM DISK");
  EXPECT_EQ(fileBytes(mkt1("TKRLIST")), "AAA  ");
}

TEST_F(EraseTest, AnInvalidTickerErasesNothing) {
  tickerList({"AAA"});
  priceFile("AAA", PricesBytes({1}));
  erase("A1");
  run();
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 25, 23), "INPUT ERROR - TRY AGAIN");
  EXPECT_EQ(fileBytes(mkt1("TKRLIST")), "AAA  ");
  EXPECT_TRUE(exists("AAA"));
}

TEST_F(EraseTest, FOneAtThePromptAbortsWithTheWeeklyEntryPositionReset) {
  tickerList({"AAA"});
  priceFile("AAA", PricesBytes({1}));
  // Starts from 1 so that the reset to 0 can be seen.
  counter(1);
  choose('7');
  pressF(1);
  // AAA is listed and has a price file: had F1 been ignored, this answer would erase it.
  answer("AAA");
  run();
  EXPECT_TRUE(atStockTimerMenu());
  EXPECT_EQ(counter(), CounterBytes(0));
  EXPECT_EQ(fileBytes(mkt1("TKRLIST")), "AAA  ");
  EXPECT_TRUE(exists("AAA"));
}

}  // namespace
}  // namespace supl::testing
