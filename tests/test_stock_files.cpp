// The stock timer's files byte for byte: the ticker list, the price files, the entry state files,
// the two rewrites through their working files, and the settings record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/base/Errors.h"
#include "console/files/DataLock.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/files/SettingsRecord.h"
#include "STKSTUDY/StockFiles.h"
#include "tests/ErrorOf.h"
#include "tests/FileSizeLimit.h"
#include "tests/Mkt1Fixture.h"
#include "tests/Unprivileged.h"

namespace supl::stock {
namespace {
namespace fs = std::filesystem;
using supl::testing::Bytes;
using supl::testing::ErrorOf;

std::string PaddedDate(std::string date) {
  date.resize(kDateWidth, ' ');
  return date;
}

// One week as the price file stores it: the 8-character date, the single, three blanks.
std::string WeekBytes(const std::string& date, float price) { return PaddedDate(date) + EncodeSingle(price) + "   "; }

// Weeks 1 to count: dates "WEEK 001" ... and prices 10.5, 11.5, ...
std::string WeeksBytes(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) {
    std::string date = "WEEK " + std::to_string(1000 + n).substr(1);
    bytes += WeekBytes(date, static_cast<float>(n) + 9.5f);
  }
  return bytes;
}

class StockFiles : public supl::testing::Mkt1Fixture {};

TEST_F(StockFiles, TickerListRecordsAreFiveBlankPaddedBytes) {
  EXPECT_EQ(AddTicker(files_, "AB"), AddOutcome::Added);
  EXPECT_EQ(contents("TKRLIST"), Bytes({0x41, 0x42, 0x20, 0x20, 0x20}));
  EXPECT_EQ(AddTicker(files_, "BRK.B"), AddOutcome::Added);
  EXPECT_EQ(contents("TKRLIST"), "AB   BRK.B");
  EXPECT_EQ(ReadTickerList(files_), (std::vector<std::string>{"AB   ", "BRK.B"}));
  EXPECT_EQ(PaddedTicker("ABCDEFG"), "ABCDE");
}

TEST_F(StockFiles, ADuplicateIsRefusedWhateverItsTrailingBlanks) {
  put("TKRLIST", "AB   XYZ  ");
  for (const char* ticker : {"AB", "XYZ", "XYZ ", "AB   "}) {
    EXPECT_EQ(AddTicker(files_, ticker), AddOutcome::AlreadyListed) << ticker;
  }
  EXPECT_EQ(contents("TKRLIST"), "AB   XYZ  ");
  EXPECT_FALSE(IsTickerListed(files_, "A"));
  EXPECT_FALSE(IsTickerListed(files_, "XY"));
}

TEST_F(StockFiles, TheFirstFreeSlotIsReusedBeforeTheListGrows) {
  const std::string zeros(5, '\0');
  put("TKRLIST", "AAA  " + zeros + "     CCC       ");
  EXPECT_EQ(AddTicker(files_, "DDD"), AddOutcome::Added);
  EXPECT_EQ(contents("TKRLIST"), "AAA  " + zeros + "DDD  CCC       ");
  EXPECT_EQ(AddTicker(files_, "EEE"), AddOutcome::Added);
  EXPECT_EQ(contents("TKRLIST"), "AAA  " + zeros + "DDD  CCC  EEE  ");
  // A 0x00 record is no free slot, and neither it nor a blank record counts as a listed ticker.
  EXPECT_EQ(AddTicker(files_, "FFF"), AddOutcome::Added);
  EXPECT_EQ(contents("TKRLIST"), "AAA  " + zeros + "DDD  CCC  EEE  FFF  ");
  EXPECT_FALSE(IsTickerListed(files_, ""));
}

TEST_F(StockFiles, APriceRecordIsTheDateThePriceAndThreeBlanks) {
  WriteWeek(files_, "AB", 1, {"01/02/93", 12.5f});
  EXPECT_EQ(contents("AB"), "01/02/93" + Bytes({0x00, 0x00, 0x48, 0x41, 0x20, 0x20, 0x20}));
  WriteWeek(files_, "AB", 2, {"1a/2b/3c", 13.25f});
  WriteWeek(files_, "AB", 1, {"12/31/92", 12.75f});
  EXPECT_EQ(contents("AB"), WeekBytes("12/31/92", 12.75f) + WeekBytes("1a/2b/3c", 13.25f));
  const std::vector<PriceRecord> weeks = ReadWeeks(files_, "AB");
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[1].date, "1a/2b/3c");
  EXPECT_EQ(weeks[1].price, 13.25f);
  const PriceRecord beyond = ReadWeek(files_, "AB", 3);
  EXPECT_EQ(beyond.date, "");
  EXPECT_EQ(beyond.price, 0);
  EXPECT_EQ(ErrorOf([&] { ReadWeek(files_, "AB", 0); }), kErrBadRecordNumber);
}

TEST_F(StockFiles, LookingAtAStockWithoutAFileLeavesAnEmptyOne) {
  EXPECT_EQ(WeekCount(files_, "NEW"), 0);
  EXPECT_EQ(HighestPrice(files_, "NEW"), 0);
  EXPECT_TRUE(ReadWeeks(files_, "NEW").empty());
  EXPECT_TRUE(exists("NEW"));
  EXPECT_EQ(contents("NEW"), "");
}

TEST_F(StockFiles, AFileCutShortCountsItsLastRecordWhenMoreThanHalfIsThere) {
  const std::string twoWeeks = WeekBytes("01/01/93", 20) + WeekBytes("01/08/93", 30);
  const struct {
    std::size_t length;
    long weeks;
    float high;
  } cases[] = {{0, 0, 0}, {7, 0, 0}, {8, 1, 0}, {15, 1, 20}, {22, 1, 20}, {23, 2, 20}, {29, 2, 30}, {30, 2, 30}};
  for (const auto& c : cases) {
    put("AB", twoWeeks.substr(0, c.length));
    EXPECT_EQ(WeekCount(files_, "AB"), c.weeks) << c.length;
    EXPECT_EQ(HighestPrice(files_, "AB"), c.high) << c.length;
    EXPECT_EQ(ReadWeeks(files_, "AB").size(), static_cast<std::size_t>(c.weeks)) << c.length;
  }
}

// A stock's files may be links to files kept elsewhere (or to nothing): whatever only reads them
// reads them, and a write through the link is refused with the file outside left as it was.
TEST_F(StockFiles, FilesLinkedOutsideTheRootAreReadButNeverWritten) {
  const fs::path outside = supl::testing::MakeTempDirectory("outside");
  const std::string weeks = WeeksBytes(1, 3);
  std::ofstream(outside / "AB", std::ios::binary) << weeks;
  std::ofstream(outside / "TKRLIST", std::ios::binary) << "AB   ";
  std::ofstream(outside / "COUNTER", std::ios::binary) << Bytes({1, 0, ' '});
  for (const char* name : {"AB", "TKRLIST", "COUNTER"}) fs::create_symlink(outside / name, mkt1() / name);
  fs::create_symlink(outside / "GONE", mkt1() / "CD");

  EXPECT_EQ(WeekCount(files_, "AB"), 3);
  EXPECT_EQ(ReadWeeks(files_, "AB").back().date, "WEEK 003");
  EXPECT_EQ(ReadWeek(files_, "AB", 2).price, 11.5f);
  EXPECT_EQ(HighestPrice(files_, "AB"), 12.5f);
  EXPECT_TRUE(IsTickerListed(files_, "AB"));
  EXPECT_EQ(ReadCounter(files_), 1);
  EXPECT_EQ(WeekCount(files_, "CD"), 0);

  EXPECT_EQ(ErrorOf([&] { WriteWeek(files_, "AB", 4, {"WEEK 004", 13}); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { WriteCounter(files_, 2); }), kErrPathFileAccess);
  EXPECT_EQ(supl::testing::FileContents(outside / "AB"), weeks);
  EXPECT_FALSE(fs::exists(outside / "GONE"));
  fs::remove_all(outside);
}

TEST_F(StockFiles, TheHighestPriceIsTheLargestOfAllWeeks) {
  put("AB", WeekBytes("A", 12.5f) + WeekBytes("B", 50) + WeekBytes("C", 44.99f) + WeekBytes("D", -70));
  EXPECT_EQ(HighestPrice(files_, "AB"), 50);
}

TEST_F(StockFiles, TheStateFilesHoldRecordOne) {
  EXPECT_EQ(ReadCounter(files_), 0);
  EXPECT_EQ(contents("COUNTER"), "");
  WriteCounter(files_, 3);
  EXPECT_EQ(contents("COUNTER"), Bytes({0x03, 0x00, 0x20}));
  EXPECT_EQ(ReadCounter(files_), 3);
  WriteCounter(files_, 300);
  EXPECT_EQ(contents("COUNTER"), Bytes({0x2C, 0x01, 0x20}));

  EXPECT_EQ(ReadEntryDate(files_), "        ");
  WriteEntryDate(files_, "01/02/93");
  EXPECT_EQ(contents("CDD"), "01/02/93" + std::string(120, ' '));
  EXPECT_EQ(ReadEntryDate(files_), "01/02/93");

  EXPECT_EQ(ReadSavedStock(files_), "     ");
  WriteSavedStock(files_, "AB");
  EXPECT_EQ(contents("SAVESTK"), Bytes({0x41, 0x42, 0x20, 0x20, 0x20}));
  EXPECT_EQ(ReadSavedStock(files_), "AB   ");
  // A state file written elsewhere may be short: what is missing reads as blanks.
  put("CDD", "12/3");
  EXPECT_EQ(ReadEntryDate(files_), "12/3    ");
}

TEST_F(StockFiles, NoTickerTakesTheNameOfAFileTheSystemKeepsThere) {
  const struct {
    const char* ticker;
    const char* name;
  } cases[] = {{"CDD", "CD%44"},   {"cdd", "CD%44"}, {"SETIT", "SETI%54"}, {"CDD  ", "CD%44"},
               {"CD", "CD"},       {"CDDA", "CDDA"}, {"SETI", "SETI"},     {"ABC.D", "ABC.D"},
               {"ABC*", "ABC%2A"}, {"AB", "AB"},     {"SETI*", "SETI%2A"}};
  for (const auto& c : cases) EXPECT_EQ(PriceFileName(c.ticker), c.name) << c.ticker;

  WriteEntryDate(files_, "01/02/93");
  WriteWeek(files_, "CDD", 1, {"12/31/92", 7});
  WriteWeek(files_, "SETIT", 1, {"12/31/92", 8});
  EXPECT_EQ(ReadEntryDate(files_), "01/02/93");
  EXPECT_EQ(contents("CD%44"), WeekBytes("12/31/92", 7));
  EXPECT_EQ(contents("SETI%54"), WeekBytes("12/31/92", 8));
  EXPECT_FALSE(exists("SETIT"));
  EXPECT_EQ(ReadSettingsRecord(files_).printerSelection, 0);
}

// The rewrites replace such a file under its own name. The working files are the program's own and
// only ever have its spelling: a copied-in file that differs from one only in case is neither used
// nor removed.
TEST_F(StockFiles, FilesCopiedWithLowerCaseNamesAreUsedUnderTheirNames) {
  put("tkrlist", "ABC  ");
  put("abc", WeeksBytes(1, 104));
  put("cd%44", WeekBytes("01/01/93", 5));
  put("temporary", "copied");
  EXPECT_EQ(ReadTickerList(files_), std::vector<std::string>{"ABC  "});
  EXPECT_EQ(AddTicker(files_, "XYZ"), AddOutcome::Added);
  EXPECT_EQ(contents("tkrlist"), "ABC  XYZ  ");
  EXPECT_EQ(WeekCount(files_, "ABC"), 104);
  EXPECT_EQ(HighestPrice(files_, "CDD"), 5);
  EXPECT_EQ(AppendWeek(files_, "ABC", {"WEEK 105", 114.5f}), AppendOutcome::Appended);
  EXPECT_EQ(contents("abc"), WeeksBytes(2, 105));
  RemoveWeek(files_, "ABC", 1);
  EXPECT_EQ(contents("abc"), WeeksBytes(3, 105));
  EraseStock(files_, "XYZ");
  EXPECT_EQ(contents("tkrlist"), "ABC  ");
  EXPECT_EQ(contents("temporary"), "copied");
  EXPECT_EQ(names(), (std::vector<std::string>{"abc", "cd%44", "temporary", "tkrlist"}));
}

TEST_F(StockFiles, RemovingAWeekMovesTheLaterWeeksDown) {
  put("AB", WeeksBytes(1, 10));
  RemoveWeek(files_, "AB", 3);
  EXPECT_EQ(contents("AB"), WeeksBytes(1, 2) + WeeksBytes(4, 10));
  EXPECT_EQ(ReadWeek(files_, "AB", 3).date, "WEEK 004");
  RemoveWeek(files_, "AB", 1);
  EXPECT_EQ(contents("AB"), WeeksBytes(2, 2) + WeeksBytes(4, 10));
  EXPECT_EQ(names(), std::vector<std::string>{"AB"});
}

TEST_F(StockFiles, ARecordNumberOutsideTheFileRewritesItUnchanged) {
  put("AB", WeeksBytes(1, 4));
  for (long n : {0L, -1L, 5L, 40000L}) {
    RemoveWeek(files_, "AB", n);
    EXPECT_EQ(contents("AB"), WeeksBytes(1, 4)) << n;
  }
}

TEST_F(StockFiles, RemovingTheOnlyWeekLeavesAnEmptyPriceFile) {
  put("AB", WeeksBytes(1, 1));
  RemoveWeek(files_, "AB", 1);
  EXPECT_TRUE(exists("AB"));
  EXPECT_EQ(contents("AB"), "");
  EXPECT_EQ(names(), std::vector<std::string>{"AB"});
}

TEST_F(StockFiles, ADeletionKilledBeforeItsRenameLeavesTheOldFileWhole) {
  // What a deletion leaves when it is killed with TEMPORARY complete but not yet renamed.
  put("AB", WeeksBytes(1, 10));
  put("TEMPORARY", WeeksBytes(1, 2) + WeeksBytes(4, 10));
  EXPECT_EQ(WeekCount(files_, "AB"), 10);
  EXPECT_EQ(HighestPrice(files_, "AB"), 19.5f);
  // The next deletion starts afresh: the leftover is no part of the result.
  RemoveWeek(files_, "AB", 10);
  EXPECT_EQ(contents("AB"), WeeksBytes(1, 9));
  EXPECT_FALSE(exists("TEMPORARY"));
}

TEST_F(StockFiles, WhileWeeksAreRemovedThePriceFileIsAlwaysThereAndWhole) {
  // Another reader looks at the file all the time: it finds the old file or the new one, never
  // none and never one cut short.
  constexpr int kWeeks = 120;
  constexpr int kRemovals = 100;
  put("AB", WeeksBytes(1, kWeeks));
  std::atomic<bool> done = false;
  std::atomic<int> faults = 0;
  std::thread reader([&] {
    while (!done) {
      const std::string bytes = contents("AB");
      const bool whole = bytes.size() % kPriceRecordLength == 0 &&
                         bytes.size() >= static_cast<std::size_t>((kWeeks - kRemovals) * kPriceRecordLength) &&
                         bytes.ends_with(WeeksBytes(kWeeks, kWeeks));
      if (!whole) ++faults;
    }
  });
  for (int i = 0; i < kRemovals; ++i) RemoveWeek(files_, "AB", 1);
  done = true;
  reader.join();
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(contents("AB"), WeeksBytes(kRemovals + 1, kWeeks));
}

TEST_F(StockFiles, ADeletionThatFailsHalfWayLeavesTheOldFileWhole) {
  put("AB", WeeksBytes(1, 10));
  {
    const supl::testing::FileSizeLimit limit(4 * kPriceRecordLength + 7);
    EXPECT_NE(ErrorOf([&] { RemoveWeek(files_, "AB", 3); }), 0);
  }
  EXPECT_EQ(contents("AB"), WeeksBytes(1, 10));
  // Nothing stays open: the next deletion runs and removes the half-written working file first.
  RemoveWeek(files_, "AB", 3);
  EXPECT_EQ(contents("AB"), WeeksBytes(1, 2) + WeeksBytes(4, 10));
  EXPECT_EQ(names(), std::vector<std::string>{"AB"});
}

TEST_F(StockFiles, ErasingATickerRewritesTheListWithoutItAndWithoutEmptyRecords) {
  const std::string zeros(5, '\0');
  put("TKRLIST", "AAA  " + zeros + "BBB       CCC  ");
  put("TEMPFILE", "left over");
  EraseStock(files_, "BBB");
  EXPECT_EQ(contents("TKRLIST"), "AAA  CCC  ");
  EXPECT_FALSE(exists("TEMPFILE"));
  EraseStock(files_, "CCC  ");
  EXPECT_EQ(contents("TKRLIST"), "AAA  ");
  EraseStock(files_, "NOTIN");
  EXPECT_EQ(contents("TKRLIST"), "AAA  ");
  EraseStock(files_, "AAA");
  EXPECT_TRUE(exists("TKRLIST"));
  EXPECT_EQ(contents("TKRLIST"), "");
  EXPECT_EQ(names(), std::vector<std::string>{"TKRLIST"});
}

TEST_F(StockFiles, AnErasureThatFailsHalfWayLeavesTheOldListWhole) {
  put("TKRLIST", "AAA  BBB  CCC  DDD  ");
  {
    const supl::testing::FileSizeLimit limit(7);
    EXPECT_NE(ErrorOf([&] { EraseStock(files_, "AAA"); }), 0);
  }
  EXPECT_EQ(contents("TKRLIST"), "AAA  BBB  CCC  DDD  ");
  EraseStock(files_, "AAA");
  EXPECT_EQ(contents("TKRLIST"), "BBB  CCC  DDD  ");
}

TEST_F(StockFiles, AnErasureWhosePriceFileCannotGoKeepsItsTickerListed) {
  // In a directory with the sticky bit, a user may rewrite the list that is his but not delete a
  // price file of another's. The erasure fails before the list loses the ticker: no price file is
  // left that no list names.
  if (::geteuid() != 0) GTEST_SKIP() << "a price file of another user needs root to make";
  namespace fs = std::filesystem;
  put("TKRLIST", "AAA  BBB  ");
  put("BBB", WeeksBytes(1, 2));
  constexpr unsigned kNobody = 65534;
  ASSERT_EQ(::chown((mkt1() / "TKRLIST").c_str(), kNobody, kNobody), 0);
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(dir_ / "QUILM", fs::perms::all);
  fs::permissions(mkt1(), fs::perms::all | fs::perms::sticky_bit);
  EXPECT_TRUE(supl::testing::HoldsWithoutPrivilege([this] {
    return ErrorOf([&] { EraseStock(files_, "BBB"); }) != 0 && contents("TKRLIST") == "AAA  BBB  " && exists("BBB");
  }));
}

TEST_F(StockFiles, ErasingAPriceFileDeletesExactlyThatFile) {
  put("AB", WeeksBytes(1, 2));
  put("AB%2A", WeeksBytes(1, 3));
  put("ABC", WeeksBytes(1, 4));
  EraseStock(files_, "AB*");
  EXPECT_EQ(names(), (std::vector<std::string>{"AB", "ABC", "TKRLIST"}));
  EraseStock(files_, "AB");
  EXPECT_EQ(names(), (std::vector<std::string>{"ABC", "TKRLIST"}));
  EraseStock(files_, "NONE");  // a stock that never received a week
  EXPECT_EQ(names(), (std::vector<std::string>{"ABC", "TKRLIST"}));
}

TEST_F(StockFiles, TheSettingsRecordGivesTheGraphicsFlagAndThePrinterSelection) {
  drive_.changeDirectory("\\QUILM");
  const struct {
    std::string bytes;
    bool graphics;
    std::int16_t selection;
  } cases[] = {
      {"1xx" + EncodeInt16(300) + std::string(123, ' '), true, 300},
      {"0  " + EncodeInt16(-1) + " ", false, -1},
      {"1", true, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / "QUILM" / "SETIT", std::ios::binary | std::ios::trunc) << c.bytes;
    const SettingsRecord settings = ReadSettingsRecord(files_);
    EXPECT_EQ(settings.graphicsPresent, c.graphics) << c.bytes.size();
    EXPECT_EQ(settings.printerSelection, c.selection) << c.bytes.size();
  }
  // Read only, and closed again.
  EXPECT_EQ(supl::testing::FileContents(dir_ / "QUILM" / "SETIT"), "");
  EXPECT_NO_THROW(files_.OpenRecordFile(1, "OTHER"));
}

// What another program changes between the question and the change is read again under the lock.
class ChangesUnderTheLock : public StockFiles {
 protected:
  PriceRecord week(int n) { return ReadWeek(files_, "AB", n); }
};

TEST_F(ChangesUnderTheLock, AnAppendGoesAfterTheLastWeekAsItIsNow) {
  put("TKRLIST", "AB   ");
  put("AB", WeeksBytes(1, 3));
  // Another program appended week 4 while this one asked its price.
  put("AB", WeeksBytes(1, 4));
  EXPECT_EQ(AppendWeek(files_, "AB", {"NEW WEEK", 20}), AppendOutcome::Appended);
  EXPECT_EQ(contents("AB"), WeeksBytes(1, 4) + WeekBytes("NEW WEEK", 20));
  // At 104 weeks the oldest goes in the same rewrite.
  put("AB", WeeksBytes(1, 104));
  EXPECT_EQ(AppendWeek(files_, "AB", {"NEW WEEK", 20}), AppendOutcome::Appended);
  EXPECT_EQ(contents("AB"), WeeksBytes(2, 104) + WeekBytes("NEW WEEK", 20));
}

TEST_F(ChangesUnderTheLock, AStockErasedMeanwhileIsNotWrittenAgain) {
  put("TKRLIST", "XYZ  ");
  EXPECT_EQ(AppendWeek(files_, "AB", {"NEW WEEK", 20}), AppendOutcome::NotListed);
  EXPECT_EQ(AppendWeekOfPass(files_, "AB", {"NEW WEEK", 20}).outcome, AppendOutcome::NotListed);
  EXPECT_FALSE(exists("AB"));
}

TEST_F(ChangesUnderTheLock, AChangeOrDeletionOfAWeekThatChangedMeanwhileIsRefused) {
  put("AB", WeeksBytes(1, 5));
  const PriceRecord third = week(3);
  const PriceRecord fourth = week(4);
  // Another program removed week 1: the week shown as number 3 is now number 2.
  put("AB", WeeksBytes(2, 5));
  EXPECT_EQ(ChangeWeek(files_, "AB", 3, third, {"NEW WEEK", 1}), ChangeOutcome::WeekChanged);
  EXPECT_EQ(RemoveWeek(files_, "AB", 3, third), ChangeOutcome::WeekChanged);
  EXPECT_EQ(RemoveWeek(files_, "AB", 4, fourth), ChangeOutcome::WeekChanged);  // gone past the end
  EXPECT_EQ(contents("AB"), WeeksBytes(2, 5));
  EXPECT_EQ(ChangeWeek(files_, "AB", 2, third, {"NEW WEEK", 1}), ChangeOutcome::Changed);
  EXPECT_EQ(contents("AB"), WeeksBytes(2, 2) + WeekBytes("NEW WEEK", 1) + WeeksBytes(4, 5));
  EXPECT_EQ(RemoveWeek(files_, "AB", 3, fourth), ChangeOutcome::Changed);
  EXPECT_EQ(contents("AB"), WeeksBytes(2, 2) + WeekBytes("NEW WEEK", 1) + WeeksBytes(5, 5));
}

// COUNTER counts the tickers of the list already done in a pass; an erasure keeps it pointing at
// the same next stock, and the weekly entry stores the place of its stock in the list as it is.
TEST_F(ChangesUnderTheLock, ThePassKeepsItsNextStockWhenTheListChanges) {
  struct Case {
    std::string list;
    std::int16_t done;
    std::string erased;
    std::int16_t after;
  };
  const std::string zeros(5, '\0');
  for (const Case& c : {Case{"AAA  BBB  CCC  DDD  ", 2, "AAA", 1}, Case{"AAA  BBB  CCC  DDD  ", 2, "BBB", 1},
                        Case{"AAA  BBB  CCC  DDD  ", 2, "CCC", 2}, Case{"AAA  BBB  CCC  DDD  ", 0, "AAA", 0},
                        Case{"AAA  " + zeros + "BBB  CCC  ", 3, "CCC", 2}}) {
    put("TKRLIST", c.list);
    WriteCounter(files_, c.done);
    EraseStock(files_, c.erased);
    EXPECT_EQ(ReadCounter(files_), c.after) << c.list << " " << c.done << " " << c.erased;
  }
  put("TKRLIST", "AAA  CCC  DDD  ");
  WriteCounter(files_, 2);  // the pass asked CCC's price as the third ticker; BBB went meanwhile
  EXPECT_FALSE(AppendWeekOfPass(files_, "CCC", {"NEW WEEK", 20}).passComplete);
  EXPECT_EQ(ReadCounter(files_), 2);
  EXPECT_TRUE(AppendWeekOfPass(files_, "DDD", {"NEW WEEK", 20}).passComplete);
  EXPECT_EQ(ReadCounter(files_), 0);
  // The last stock erased while its price was asked: the pass is over.
  put("TKRLIST", "AAA  CCC  ");
  WriteCounter(files_, 2);
  EXPECT_TRUE(AppendWeekOfPass(files_, "DDD", {"NEW WEEK", 20}).passComplete);
  EXPECT_EQ(ReadCounter(files_), 0);
}

// Another program holds the lock past the wait (3 s each time): error 70 and nothing changed.
TEST_F(ChangesUnderTheLock, AChangeThatCannotGetTheLockChangesNothing) {
  put("TKRLIST", "AB   ");
  put("AB", WeeksBytes(1, 3));
  const std::optional<DataLock> other = DataLock::take(dir_);
  ASSERT_TRUE(other);
  EXPECT_EQ(ErrorOf([&] { AppendWeek(files_, "AB", {"NEW WEEK", 20}); }), kErrPermissionDenied);
  EXPECT_EQ(ErrorOf([&] { EraseStock(files_, "AB"); }), kErrPermissionDenied);
  EXPECT_EQ(contents("AB"), WeeksBytes(1, 3));
  EXPECT_EQ(contents("TKRLIST"), "AB   ");
  EXPECT_EQ(names(), (std::vector<std::string>{"AB", "TKRLIST"}));
}

// Counts beyond the 16-bit numbers the system counts in are a damaged file, refused before it is
// read (a sparse price file of a terabyte, more than any reader could hold, a ticker list of
// millions of records).
TEST_F(ChangesUnderTheLock, FilesOfMoreRecordsThanTheCountsHoldAreRefused) {
  put("TKRLIST", "AB   ");
  put("AB", "");
  fs::resize_file(mkt1() / "AB", 1LL << 40);
  EXPECT_EQ(ErrorOf([&] { WeekCount(files_, "AB"); }), kErrBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { HighestPrice(files_, "AB"); }), kErrBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { AppendWeek(files_, "AB", {"NEW WEEK", 20}); }), kErrBadRecordNumber);
  fs::resize_file(mkt1() / "TKRLIST", (kMostRecords + 1) * kTickerRecordLength);
  EXPECT_EQ(ErrorOf([&] { ReadTickerList(files_); }), kErrBadRecordNumber);
  fs::resize_file(mkt1() / "TKRLIST", kMostRecords * kTickerRecordLength);
  EXPECT_EQ(ReadTickerList(files_).size(), static_cast<std::size_t>(kMostRecords));
}

}  // namespace
}  // namespace supl::stock
