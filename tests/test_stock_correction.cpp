// The change and the deletion of one week of a stock, byte for byte, with the refusals of keys and
// record numbers and the F1 key of each part.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/FileSizeLimit.h"
#include "tests/StockEntryFixture.h"

namespace supl::testing {
namespace {

// The box lines of the change, as UTF-8: a rule of double lines between two ends.
std::string DoubleRule(const std::string& left, const std::string& right) {
  std::string line = left;
  for (int i = 0; i < 30; ++i) line += "═";
  return line + right;
}

class CorrectionTest : public StockEntrySession {
 protected:
  CorrectionTest() {
    tickerList({"AAA"});
    priceFile("AAA", WeeksBytes(1, 10));
  }
  // From the home screen to the change-or-delete choice for the ticker.
  void chooseStock(const std::string& ticker) {
    type("32");
    answer(ticker);
  }
  void changeRecord(const std::string& record, const std::string& date, const std::string& price) {
    type("1");
    answer(record);
    answer(date);
    answer(price);
  }
  void deleteRecord(const std::string& record) {
    type("2");
    answer(record);
  }
};

TEST_F(CorrectionTest, AChangeReplacesOneWeekAndLeavesTheOthers) {
  chooseStock("aaa");
  type("1");
  answer("3");
  run();
  const std::string left(21, ' ');
  EXPECT_EQ(row(2), left + DoubleRule("╔", "╗"));
  EXPECT_EQ(row(3), left + "║   CHANGING FILE      AAA     ║");
  EXPECT_EQ(row(4), left + DoubleRule("║", "║"));
  EXPECT_EQ(row(5), left + "║ REC.       DATE      PRICE   ║");
  EXPECT_EQ(row(6), left + "║  3      03/01/90     13.000  ║");
  EXPECT_EQ(row(7), left + DoubleRule("╚", "╝"));
  EXPECT_EQ(text(10, 29, 16), " ENTER THE DATE ");

  chooseStock("AAA");
  changeRecord("3", "040591", "55.5");
  type("n");
  run();
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 2) + WeekBytes("04/05/91", 55.5f) + WeeksBytes(4, 10));
  EXPECT_EQ(entryDate(), "04/05/91");
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(CorrectionTest, AChangeThatFailsAfterItsDateIsTheStockTimersFailure) {
  // The date is asked under the data entry's handler; the change itself is the stock timer's again,
  // whose handler leads home (the data entry's would restart into the stock timer menu). The date
  // and the settings fit under the size limit, the 20th week of the file does not.
  priceFile("AAA", WeeksBytes(1, 30));
  chooseStock("AAA");
  changeRecord("20", "040591", "55.5");
  const FileSizeLimit limit(200);
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 30));
}

TEST_F(CorrectionTest, ADeletionMovesTheLaterWeeksDown) {
  chooseStock("AAA");
  deleteRecord("3");
  run();
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 2) + WeeksBytes(4, 10));
  EXPECT_FALSE(std::filesystem::exists(path(mkt1("TEMPORARY"))));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(CorrectionTest, ARecordNumberToDeleteOutsideTheFileDeletesNothing) {
  for (const char* record : {"0", "11", "-1"}) {
    chooseStock("AAA");
    deleteRecord(record);
    run();
    EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 10)) << record;
    EXPECT_TRUE(atStockTimerMenu()) << record;
  }
}

TEST_F(CorrectionTest, DeletingTheOnlyWeekLeavesAnEmptyFile) {
  priceFile("AAA", WeeksBytes(1, 1));
  chooseStock("AAA");
  deleteRecord("1");
  run();
  EXPECT_TRUE(std::filesystem::exists(path(mkt1("AAA"))));
  EXPECT_EQ(priceFile("AAA"), "");
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(CorrectionTest, OnlyOneOrTwoChooseAndOnlyAWeekOfTheFileIsChanged) {
  chooseStock("AAA");
  type("x");
  press(Key(1, kEnterChar));
  type("1");
  answer("0");
  answer("11");
  answer("10");
  run();
  EXPECT_EQ(terminal.beeps, 4);
  EXPECT_EQ(row(6), std::string(21, ' ') + "║  10      10/01/90    20.000  ║");
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 10));
}

TEST_F(CorrectionTest, YesGoesOnWithTheSameStockAndEnterEnds) {
  chooseStock("AAA");
  changeRecord("1", "01/01/91", "9");
  type("y");
  deleteRecord("2");
  run();
  EXPECT_EQ(priceFile("AAA"), WeekBytes("01/01/91", 9) + WeeksBytes(3, 10));

  chooseStock("AAA");
  changeRecord("1", "01/02/91", "8");
  enter();
  run();
  EXPECT_EQ(priceFile("AAA").substr(0, 15), WeekBytes("01/02/91", 8));
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(CorrectionTest, APriceOfZeroOrLessIsAskedAgain) {
  chooseStock("AAA");
  changeRecord("2", "01/01/91", "0");
  answer("-1");
  answer("7");
  type("n");
  run();
  EXPECT_EQ(terminal.beeps, 2);
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 1) + WeekBytes("01/01/91", 7) + WeeksBytes(3, 10));
}

TEST_F(CorrectionTest, AFileWithoutWeeksHasNothingToChange) {
  chooseStock("NEW");
  type("1");
  idle();
  run();
  EXPECT_EQ(rowDuringLastWait(10), std::string(23, ' ') + "THE FILE HAS NO RECORDS TO CHANGE");
  EXPECT_EQ(priceFile("NEW"), "");
  EXPECT_TRUE(atStockTimerMenu());
}

TEST_F(CorrectionTest, F1LeavesTheChangeForTheHomeScreenAndAbortsTheDeletion) {
  chooseStock("AAA");
  type("1");
  pressF(1);
  answer("3");
  run();
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 10));

  counter(2);
  chooseStock("AAA");
  type("2");
  pressF(1);
  answer("3");
  run();
  EXPECT_EQ(priceFile("AAA"), WeeksBytes(1, 10));
  EXPECT_EQ(counter(), CounterBytes(0));
  EXPECT_TRUE(atStockTimerMenu());
}

}  // namespace
}  // namespace supl::testing
