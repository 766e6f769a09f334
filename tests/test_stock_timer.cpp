// The stock timer's shell: its start from the home screen, the menu, F1 and F7, "M", the error
// handler, and the ticker and stock checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/base/Errors.h"
#include "console/files/RecordFile.h"
#include "STKSTUDY/StockTimer.h"
#include "tests/FileSizeLimit.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

class StockTimerSession : public SessionFixture {
 protected:
  StockTimerSession() { useStockTimer(); }

  bool showsStockTimerMenu() const { return text(5, 32, 16) == "STOCK TIMER MENU"; }
  bool showsHomeScreen() const { return text(6, 23, 37) == "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"; }
  bool litInStockTimerMenu(int row) const { return cell(row, 14).fg == 15 && cell(row, 14).bg == 3; }
  // The screen shown during the n-th timed wait.
  std::string textAtWait(std::size_t n, int r, int c, int length) const {
    // Waits are numbered from 0. The checked at() throws when fewer waits took place, so a missing
    // message fails the test instead of reading past the end.
    return terminal.screensAtWaits.at(n).text(r, c, length);
  }
  std::vector<std::string> filesIn(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path(relative))) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no specified order, so they are sorted to compare
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(StockTimerSession, ChoiceThreeShowsTheMenuWithItemFourLitAndTheHintsBelow) {
  // Byte 1 is the graphics flag, "0" for none. Bytes 2 and 3 are not looked at, and the printer
  // selection follows as a 16-bit number.
  writeFile("QUILM/SETIT", "0xx" + EncodeInt16(300));
  type("3");
  run();
  ASSERT_TRUE(showsStockTimerMenu());
  EXPECT_TRUE(litInStockTimerMenu(13));
  EXPECT_EQ(text(13, 14, 53), "TO VIEW A STOCK PRICE FILE AND THE AVERAGE -- PRESS 4");
  EXPECT_FALSE(litInStockTimerMenu(7));
  EXPECT_EQ(text(22, 14, 53), "  This program is independent of the main program.   ");
  EXPECT_EQ(text(23, 14, 53), "  It may or may not contain the same ticker symbols. ");
  EXPECT_EQ(text(24, 14, 53), "                   CALCULATOR - F7                   ");
  for (int r : {22, 23, 24}) {
    EXPECT_EQ(cell(r, 14).fg, 15) << r;
    EXPECT_EQ(cell(r, 14).bg, 3) << r;
    // The hints are 53 characters wide from column 14, so 66 is the last column of the band and 67
    // the first outside it.
    EXPECT_EQ(cell(r, 66).bg, 3) << r;
    EXPECT_EQ(cell(r, 67).bg, 1) << r;  // colour 9 as a background
  }
  EXPECT_EQ(cell(1, 1).bg, 1);
  // SETIT was read in \QUILM; \QUILM\MKT1 becomes current only once a choice is made.
  EXPECT_FALSE(session.mem().stock.graphicsPresent);
  EXPECT_EQ(session.mem().stock.printerSelection, 300);
  EXPECT_EQ(dataRoot.currentDirectory(), "\\QUILM");
  EXPECT_TRUE(filesIn("QUILM/MKT1").empty());
  EXPECT_EQ(session.mem().ActiveProgram, 0);
  EXPECT_EQ(console.keyTraps().state(1), TrapState::On);
  EXPECT_EQ(console.keyTraps().state(7), TrapState::On);
  for (int key : {2, 3, 10, 12}) EXPECT_EQ(console.keyTraps().state(key), TrapState::Off) << key;
}

TEST_F(StockTimerSession, F1AtTheMenuLeavesForTheHomeScreen) {
  type("3");
  pressF(1);
  run();
  EXPECT_TRUE(showsHomeScreen());
  EXPECT_EQ(cell(1, 1).bg, 1);
  EXPECT_EQ(cell(1, 1).fg, 14);
}

TEST_F(StockTimerSession, F7AtTheMenuOpensTheCalculatorThenTheHomeScreen) {
  type("3");
  pressF(7);
  run();
  EXPECT_EQ(text(6, 36, 10), "CALCULATOR");
  type("3");
  pressF(7);
  type("X");
  run();
  EXPECT_TRUE(showsHomeScreen());
}

TEST_F(StockTimerSession, MClosesAllFilesAndShowsTheHomeScreen) {
  type("M");
  run([](Session& s) {
    s.files.ChangeDirectory("\\QUILM\\MKT1");
    // File number 3 is left open on purpose before the menu is entered. Opening the same number
    // again after the run works only if M released it.
    s.files.OpenRecordFile(3, "LEFTOPEN");
    ResumeStockTimer(s);
  });
  EXPECT_TRUE(showsHomeScreen());
  EXPECT_NO_THROW(files.OpenRecordFile(3, "LEFTOPEN"));
  EXPECT_FALSE(session.mem().errorHandler);
}

TEST_F(StockTimerSession, TheErrorHandlerReportsThePrinterOrAnUnknownErrorThenTheHomeScreen) {
  const struct {
    int code;
    int column;
    const char* message;
  } cases[] = {{kErrDeviceFault, 29, "PRINTER NOT ON LINE"},
               {kErrDiskFull, 32, "UNKNOWN ERROR"},
               {kErrDeviceTimeout, 32, "UNKNOWN ERROR"},
               {kErrPathFileAccess, 32, "UNKNOWN ERROR"}};
  for (const auto& c : cases) {
    // The terminal is shared by all passes of the loop, so its records are emptied first.
    // Otherwise wait 0 would still be the first case's screen and the beeps would add up.
    terminal.waitsMs.clear();
    terminal.screensAtWaits.clear();
    terminal.beeps = 0;
    run([&c](Session& s) {
      ArmStockTimerErrorHandler(s);
      s.files.OpenRecordFile(2, "ANY");
      RaiseError(c.code);
    });
    EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000}) << c.code;
    EXPECT_EQ(textAtWait(0, 10, c.column, static_cast<int>(std::string(c.message).size())), c.message) << c.code;
    EXPECT_EQ(terminal.screensAtWaits.at(0).rowText(12), std::string(80, ' ')) << c.code;
    EXPECT_EQ(terminal.beeps, 1) << c.code;
    EXPECT_TRUE(showsHomeScreen()) << c.code;
    EXPECT_NO_THROW(files.OpenRecordFile(2, "ANY")) << c.code;  // closed by the handler
    // The check above has just opened number 2 itself. It must be closed here because the next
    // case opens that number again.
    files.CloseAll();
  }
}

TEST(TickerCheck, PositionsOneToThreeAreLettersFourIsFreeFiveIsALetterOrAStar) {
  // The free fourth position takes a digit, a sign or even a blank. In "ABC*Z" the star is that
  // free character and Z is the letter in position five.
  for (const char* ticker :
       {"A", "AB", "ABC", "ABC.D", "ABC*", "ABCD*", "ABCDE", "ABC/", "ABC ", "ABC%", "ABC1", "ABC.", "ABC*Z"}) {
    EXPECT_TRUE(IsValidTicker(ticker)) << ticker;
  }
  // "AB.CD" fails on its third character, "ABCD1" and "ABCD " on their fifth, and "ABCDEF" on its
  // length. "abc" fails too: the check takes capitals only, so typed input has to be raised to
  // upper case before it gets here.
  for (const char* ticker : {"", "ABCDEF", "AB*", "A1", "1AB", "A/B", "..", "*", "%", "A B", "abc", "ABC..", "ABCD1",
                             "ABCD%", "AB.CD", "A*", "ABCD "}) {
    EXPECT_FALSE(IsValidTicker(ticker)) << ticker;
  }
}

TEST_F(StockTimerSession, ARefusedTickerShowsTheMessageAndRestartsIntoTheMenu) {
  // Typed at the ticker prompt of choice 0; a quoted entry keeps its blanks.
  for (const char* typed : {"AB*", "A1", "", "ABCDEF", "A/B", "..", "*", "%", "\"A B\"", "../X", "ABCD%"}) {
    SCOPED_TRACE(typed);
    terminal.waitsMs.clear();
    terminal.screensAtWaits.clear();
    // The list is written afresh for each entry, so that a change made by one refused ticker
    // cannot carry over into the next pass.
    writeFile("QUILM/MKT1/TKRLIST", "AAA  ");
    type("30");
    type(typed);
    enter();
    run();
    ASSERT_EQ(terminal.waitsMs, std::vector<long>{2000});
    EXPECT_EQ(textAtWait(0, 10, 25, 23), "INPUT ERROR - TRY AGAIN");
    EXPECT_TRUE(showsStockTimerMenu());
    EXPECT_TRUE(session.mem().stock.ticker.empty());  // memory cleared by the restart
    EXPECT_EQ(fileBytes("QUILM/MKT1/TKRLIST"), "AAA  ");
    // Both directories are listed because "../X", taken as a file name in MKT1, would put its file
    // one level up in QUILM.
    EXPECT_EQ(filesIn("QUILM/MKT1"), std::vector<std::string>{"TKRLIST"});
    // The lock file is the new installation's, made with its settings.
    EXPECT_EQ(filesIn("QUILM"), (std::vector<std::string>{"LOCK", "MKT1", "SETIT"}));
  }
}

TEST_F(StockTimerSession, TheStockCheckFindsTheHighestPriceAndLeavesAnEmptyFileForANewStock) {
  // Two records of 15 bytes: an 8-byte date, a 4-byte single and three blanks. The higher price is
  // in the second, so a search that stopped after the first would give 20.
  writeFile("QUILM/MKT1/AB", "01/01/93" + EncodeSingle(20) + "   " + "01/08/93" + EncodeSingle(50) + "   ");
  for (const auto& [ticker, high] : {std::pair{"AB", 50.0f}, std::pair{"NEW", 0.0f}}) {
    run([ticker = std::string(ticker)](Session& s) {
      s.files.ChangeDirectory("\\QUILM\\MKT1");
      s.mem().stock.ticker = ticker;
      // The preset of -1 is no result the check gives here. The 0 expected for NEW therefore shows
      // that the check stored it, not that the field was left alone.
      s.mem().stock.high = -1;
      CheckStock(s);
      s.con.WaitForKey();
    });
    EXPECT_EQ(session.mem().stock.high, high) << ticker;
  }
  EXPECT_EQ(fileBytes("QUILM/MKT1/NEW"), "");
}

TEST_F(StockTimerSession, AStockCheckWithoutATickerShowsTheMessageAndRestartsIntoTheMenu) {
  // No ticker at all, a blank list record and a zero list record must all count as having none.
  for (const std::string& ticker : {std::string(), std::string("     "), std::string(5, '\0')}) {
    terminal.beeps = 0;
    run([ticker](Session& s) {
      s.files.ChangeDirectory("\\QUILM\\MKT1");
      s.mem().stock.ticker = ticker;
      CheckStock(s);
    });
    EXPECT_EQ(text(10, 26, 34), "FILE DOES NOT EXIST OR HAS NO DATA");
    EXPECT_EQ(text(12, 29, 26), "PRESS ENTER FOR THE MENU? ");
    EXPECT_EQ(terminal.beeps, 1);
    // The first run had no Enter to read and stopped at the prompt, where its text could be
    // checked. With this one queued, the second run goes through to the menu.
    enter();
    run([ticker](Session& s) {
      s.files.ChangeDirectory("\\QUILM\\MKT1");
      s.mem().stock.ticker = ticker;
      CheckStock(s);
    });
    EXPECT_TRUE(showsStockTimerMenu());
    // An unknown ticker leaves an empty price file behind, but an empty one must be turned away
    // before any file is opened.
    EXPECT_TRUE(filesIn("QUILM/MKT1").empty());
  }
}

TEST_F(StockTimerSession, AMissingStockDirectoryEndsInTheHandlerAndNothingIsWrittenElsewhere) {
  std::filesystem::remove_all(path("QUILM/MKT1"));
  type("30");
  idle();
  run();
  EXPECT_EQ(textAtWait(0, 10, 32, 13), "UNKNOWN ERROR");
  EXPECT_TRUE(showsHomeScreen());
  // QUILM is the current directory until a choice is made. If the program carried on after failing
  // to enter MKT1, the ticker list would turn up here.
  EXPECT_EQ(filesIn("QUILM"), (std::vector<std::string>{"LOCK", "SETIT"}));
}

TEST_F(StockTimerSession, AFullDiskEndsInTheHandlerAndTheListIsUnchanged) {
  writeFile("QUILM/MKT1/TKRLIST", "AAA  BBB  ");
  type("30CCC");
  enter();
  {
    // The list is already 10 bytes long. CCC finds no free record and would need bytes 11 to 15,
    // so the write fails. The block ends the limit before the results are checked.
    const FileSizeLimit limit(10);
    run();
  }
  EXPECT_EQ(textAtWait(0, 10, 32, 13), "UNKNOWN ERROR");
  EXPECT_TRUE(showsHomeScreen());
  EXPECT_EQ(fileBytes("QUILM/MKT1/TKRLIST"), "AAA  BBB  ");
}

}  // namespace
}  // namespace supl::testing
