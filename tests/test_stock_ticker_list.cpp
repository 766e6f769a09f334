// Adding a ticker (stock timer menu key 0) and the list on the screen (key 8).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

// The n-th ticker of a long list: "A" followed by four letters counting up from AAAA.
std::string Ticker(int n) {
  std::string ticker = "A";
  // The places are the powers of 26 from 26^3 down to 1, so each letter is one base-26 digit.
  // Ticker(0) is "AAAAA", Ticker(27) is "AAABB" and Ticker(71) is "AAACT".
  for (int place : {17576, 676, 26, 1}) ticker += static_cast<char>('A' + (n / place) % 26);
  return ticker;
}

// Records follow each other without a separator, five bytes each. A byte offset divided by five is
// therefore a ticker number, which is what lets substr(10) drop the first two.
std::string ListOf(int count) {
  std::string list;
  for (int n = 0; n < count; ++n) list += Ticker(n);
  return list;
}

std::string DoubleRule() {
  std::string rule;
  // The character takes several bytes in UTF-8, so it is appended as a string. The fill
  // constructor of std::string repeats a single char only.
  for (int i = 0; i < 80; ++i) rule += "═";
  return rule;
}

class TickerList : public SessionFixture {
 protected:
  TickerList() { useStockTimer(); }

  // At the stock timer menu.
  void addTicker(const std::string& typed) {
    // The menu acts on the 0 at once, while the ticker after it has to be ended with Enter.
    type("0" + typed);
    enter();
  }
  std::string list() const { return fileBytes("QUILM/MKT1/TKRLIST"); }
  void putList(const std::string& bytes) const { writeFile("QUILM/MKT1/TKRLIST", bytes); }
  bool showsStockTimerMenu() const { return text(5, 32, 16) == "STOCK TIMER MENU"; }
  bool showsHeading() const {
    return text(2, 10, 55) == "LIST OF STOCKS (TICKERS) UNDER RUNNING AVERAGE ANALYSIS" && row(3) == DoubleRule();
  }
};

TEST_F(TickerList, ATickerTypedInLowerCaseIsAddedInUpperCaseAndTheMenuComesBack) {
  type("3");
  addTicker("xyz");
  run();
  EXPECT_EQ(list(), "XYZ  ");
  EXPECT_TRUE(showsStockTimerMenu());
  // Back in the menu loop without a restart: memory is kept.
  EXPECT_EQ(session.mem().stock.ticker, "XYZ");
}

TEST_F(TickerList, TheTickersTheCheckAcceptsAreAddedAsTyped) {
  type("3");
  for (const char* typed : {"ABC.D", "ABC*", "ABCD*", "BRK/"}) addTicker(typed);
  run();
  // Four records make 20 bytes: "ABC.D" and "ABCD*" fill theirs, and the two four-character
  // tickers get one blank each.
  EXPECT_EQ(list(), "ABC.DABC* ABCD*BRK/ ");
  EXPECT_EQ(terminal.beeps, 0);
}

TEST_F(TickerList, ADuplicateIsRefusedAndTheMenuComesBackWithItsKeys) {
  putList("AB   XYZ  ");
  type("3");
  addTicker("\"XYZ \"");  // the blank after it is no part of the comparison
  run();
  EXPECT_EQ(text(4, 4, 35), "FILE ALREADY EXISTS - PRESS ENTER? ");
  EXPECT_EQ(terminal.beeps, 1);
  type("3");
  // "ab" becomes "AB" before the comparison and so matches the first record. The Enter after it
  // answers the refusal's prompt, which leaves F1 to be met at the menu.
  addTicker("ab");
  enter();
  pressF(1);
  run();
  EXPECT_EQ(list(), "AB   XYZ  ");
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");  // F1 armed again
}

TEST_F(TickerList, F1AndF7TakeEffectWhenThePromptIsEndedWithEnter) {
  // F1 at the ticker prompt leaves before anything is written; F7 at the list's prompt opens the
  // calculator.
  type("30");
  // F1 comes before the letters, yet the prompt still takes "XYZ". The jump happens at Enter,
  // ahead of the write, so not even an empty list file is made.
  pressF(1);
  type("XYZ");
  enter();
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
  EXPECT_FALSE(std::filesystem::exists(path("QUILM/MKT1/TKRLIST")));

  type("38");
  pressF(7);
  enter();
  run();
  EXPECT_EQ(text(6, 36, 10), "CALCULATOR");
}

TEST_F(TickerList, TheFirstFreeSlotIsReusedAndTheListKeepsItsLength) {
  const std::string zeros(5, '\0');
  putList("AAA  " + zeros + "     CCC  ");
  type("3");
  addTicker("DDD");
  run();
  // DDD lands at bytes 10 to 14, the blank third record. The 0x00 record before it is passed over,
  // and the length stays at 20 bytes.
  EXPECT_EQ(list(), "AAA  " + zeros + "DDD  CCC  ");
}

TEST_F(TickerList, EightTickersARowTheNinthOnRowSevenAndZeroRecordsTakeNoPlace) {
  const std::string zeros(5, '\0');
  // Eleven records: two tickers, a zero record, a blank one and seven more tickers. Without the
  // zero record ten places are taken, so the first row ends with Ticker(6) and two tickers are
  // left for row 7.
  putList(ListOf(2) + zeros + "     " + ListOf(9).substr(10));
  type("38");
  run();
  ASSERT_TRUE(showsHeading());
  const int columns[] = {3, 13, 23, 33, 43, 53, 63, 73};
  EXPECT_EQ(text(5, columns[0], 5), Ticker(0));
  EXPECT_EQ(text(5, columns[1], 5), Ticker(1));
  EXPECT_EQ(text(5, columns[2], 5), "     ");  // the free slot keeps its place
  EXPECT_EQ(text(5, columns[3], 5), Ticker(2));
  EXPECT_EQ(text(5, columns[7], 5), Ticker(6));
  EXPECT_EQ(text(7, 3, 5), Ticker(7));
  EXPECT_EQ(text(7, 13, 5), Ticker(8));
  EXPECT_EQ(row(7), "  " + Ticker(7) + std::string(5, ' ') + Ticker(8));
  EXPECT_EQ(text(23, 25, 21), "PRESS ENTER FOR MENU ");
  EXPECT_EQ(cell(5, 3).fg, 14);
  EXPECT_EQ(cell(5, 3).bg, 1);  // colour 9 as a background
  enter();
  run();
  EXPECT_TRUE(showsStockTimerMenu());
}

TEST_F(TickerList, AnEmptyListShowsTheHeadingAndThePrompt) {
  type("38");
  run();
  EXPECT_TRUE(showsHeading());
  for (int r = 4; r <= 22; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_EQ(text(23, 25, 21), "PRESS ENTER FOR MENU ");
}

TEST_F(TickerList, AListLongerThanAScreenGoesOnOverPagesOfSeventyTwo) {
  putList(ListOf(150));
  type("38");
  run();
  ASSERT_TRUE(showsHeading());
  // Nine rows of eight, on every second line from 5 to 21, make the 72. The last place is row 21,
  // column 73.
  EXPECT_EQ(text(21, 73, 5), Ticker(71));
  EXPECT_EQ(text(23, 25, 21), "PRESS ENTER FOR MORE ");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "");

  type("38");
  enter();
  run();
  ASSERT_TRUE(showsHeading());
  EXPECT_EQ(text(5, 3, 5), Ticker(72));
  EXPECT_EQ(text(21, 73, 5), Ticker(143));
  EXPECT_EQ(text(23, 25, 21), "PRESS ENTER FOR MORE ");

  type("38");
  enter();
  enter();
  run();
  EXPECT_EQ(text(5, 3, 5), Ticker(144));
  // 150 less two pages of 72 leaves six tickers, the last at column 3 + 5 * 10 = 53.
  EXPECT_EQ(text(5, 53, 5), Ticker(149));
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(text(23, 25, 21), "PRESS ENTER FOR MENU ");
  EXPECT_EQ(list(), ListOf(150));
}

TEST_F(TickerList, SeventyTwoTickersFillOnePage) {
  putList(ListOf(72));
  type("38");
  run();
  EXPECT_EQ(text(21, 73, 5), Ticker(71));
  // With exactly 72 the prompt must already offer the menu, or Enter would lead to an empty second
  // page.
  EXPECT_EQ(text(23, 25, 21), "PRESS ENTER FOR MENU ");
}

}  // namespace
}  // namespace supl::testing
