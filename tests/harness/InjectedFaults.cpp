// Faults injected into whole sessions of the stock timer and the printed reports: a device in place
// of a price file, a file-size limit, a read-only MKT1 and a print command that hangs. Each ends in the program's
// message and a menu that still works, every file written before the fault is whole and as it was
// written, and once the fault is gone the same action succeeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "console/print/PrinterSinks.h"
#include "STKSTUDY/StockFiles.h"
#include "tests/FileSizeLimit.h"
#include "tests/harness/HarnessSession.h"
#include "tests/harness/PreparedStocks.h"
#include "tests/harness/PrintedReports.h"
#include "tests/TempDirectory.h"
#include "tests/Unprivileged.h"

namespace supl::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether a notice held this text at this place during one of the session's timed waits.
bool MessageShown(const ScriptedTerminal& terminal, int row, int column, const std::string& text) {
  for (const Screen& screen : terminal.screensAtWaits) {
    if (screen.text(row, column, static_cast<int>(text.size())) == text) return true;
  }
  return false;
}

// The screen's rows that hold anything: what a failed check names.
std::string Shown(const Screen& screen) {
  std::string shown;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = screen.rowText(row);
    if (text.find_first_not_of(' ') != std::string::npos) shown += "\n  |" + text;
  }
  return shown;
}

// From the stock timer menu: the last 13 weeks of the stock on the screen, the last on row 15.
void ViewStock(HarnessSession& program, const std::string& ticker) {
  program.type("4");
  program.answer(ticker);
  program.answer("13");
}

bool ViewEndsWithWeek(const Screen& screen, const std::string& date) {
  return screen.text(15, 12, 8) == date && screen.text(17, 9, 15) == "WEEK AVERAGE   ";
}

// Weeks typed in the sessions: a week after the prepared ones, at a price near theirs.
struct TypedWeek {
  std::string date;
  std::string price;
  float value;
};
const TypedWeek kWeeks[] = {{"04/05/91", "31", 31}, {"04/12/91", "32", 32}, {"04/19/91", "33", 33}};

std::string Stored(const TypedWeek& week) { return WeekBytes(week.date, week.value); }

class InjectedFaultsHarness : public ::testing::Test {
 protected:
  InjectedFaultsHarness() : root_(MakeTempDirectory("suplprog-injected-faults")) {
    PrepareStocks(root_, {{"AAA", 20}, {"BBB", 5}, {"CCC", 10}});
  }
  ~InjectedFaultsHarness() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  std::string file(const std::string& name) const { return FileContents(Mkt1(root_) / name); }
  std::map<std::string, std::string> mkt1Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Mkt1(root_))) {
      files[entry.path().filename().string()] = FileContents(entry.path());
    }
    return files;
  }
  // The list whole records, and every price file it names whole weeks (a device is no file).
  void expectWholeFiles(const std::string& fault) const {
    const std::string list = file(std::string(stock::kTickerListFile));
    ASSERT_EQ(list.size() % stock::kTickerRecordLength, 0u) << fault;
    for (std::size_t at = 0; at < list.size(); at += stock::kTickerRecordLength) {
      const std::string ticker = list.substr(at, 3);
      if (!fs::is_regular_file(fs::symlink_status(Mkt1(root_) / ticker))) continue;
      EXPECT_EQ(file(ticker).size() % stock::kPriceRecordLength, 0u) << fault << ": " << ticker;
    }
  }

  fs::path root_;
};

TEST_F(InjectedFaultsHarness, ADeviceInTheWeeklyEntryOfSeveralTickers) {
  fs::remove(Mkt1(root_) / "CCC");
  fs::create_symlink("/dev/full", Mkt1(root_) / "CCC");
  const std::string list = file("TKRLIST");
  {
    HarnessSession program(root_);
    program.type("311");
    program.answer(kWeeks[0].date);
    // The device is refused when CCC's weeks are read, before its price is asked.
    for (const char* price : {"31", "16"}) program.answer(price);
    program.terminal.addIdle();
    ViewStock(program, "AAA");
    program.run();
    EXPECT_TRUE(MessageShown(program.terminal, 1, 1, "UNKNOWN ERROR")) << Shown(program.console.screen());
    EXPECT_TRUE(ViewEndsWithWeek(program.console.screen(), kWeeks[0].date)) << Shown(program.console.screen());
  }
  expectWholeFiles("full disk");
  EXPECT_EQ(file("AAA"), WeeksBytes(1, 20) + Stored(kWeeks[0]));
  EXPECT_EQ(file("BBB"), WeeksBytes(1, 5) + WeekBytes(kWeeks[0].date, 16));
  EXPECT_EQ(file("TKRLIST"), list);

  fs::remove(Mkt1(root_) / "CCC");
  HarnessSession again(root_);
  again.type("311");
  again.answer(kWeeks[0].date);
  again.answer("21");
  again.run();
  EXPECT_EQ(file("CCC"), WeekBytes(kWeeks[0].date, 21)) << Shown(again.console.screen());
  EXPECT_EQ(file("AAA"), WeeksBytes(1, 20) + Stored(kWeeks[0]));
  if (!HasFailure()) {
    std::printf("injected faults: a device as the third ticker of a weekly entry: message, menu, files kept\n");
  }
}

// The entry of many weeks: each week is written when the next is asked for (key 2).
void EnterWeeks(HarnessSession& program, const std::string& ticker, std::initializer_list<TypedWeek> weeks) {
  program.type("312");
  program.answer(ticker);
  for (const TypedWeek& week : weeks) {
    program.answer(week.date);
    program.answer(week.price);
    program.type("2");
  }
}

TEST_F(InjectedFaultsHarness, AFileSizeLimitInTheEntryOfManyWeeks) {
  {
    HarnessSession program(root_);
    EnterWeeks(program, "AAA", {kWeeks[0], kWeeks[1], kWeeks[2]});
    program.terminal.addIdle();
    ViewStock(program, "AAA");
    // The third week crosses the limit 7 bytes into its record.
    const FileSizeLimit limit((20 + 2) * stock::kPriceRecordLength + 7);
    program.run();
    EXPECT_TRUE(MessageShown(program.terminal, 10, 29, "UNKNOWN ERROR")) << Shown(program.console.screen());
    EXPECT_TRUE(ViewEndsWithWeek(program.console.screen(), kWeeks[1].date)) << Shown(program.console.screen());
  }
  expectWholeFiles("file-size limit");
  EXPECT_EQ(file("AAA"), WeeksBytes(1, 20) + Stored(kWeeks[0]) + Stored(kWeeks[1]));

  HarnessSession again(root_);
  EnterWeeks(again, "AAA", {kWeeks[2]});
  again.run();
  EXPECT_EQ(file("AAA"), WeeksBytes(1, 20) + Stored(kWeeks[0]) + Stored(kWeeks[1]) + Stored(kWeeks[2]));
  if (!HasFailure()) {
    std::printf("injected faults: file-size limit in the third of many weeks: message, menu, two weeks kept\n");
  }
}

// Modes that let everyone reach the data root and write all of it but MKT1 and its files.
void MakeOnlyMkt1ReadOnly(const fs::path& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
  }
  fs::permissions(root, fs::perms(0755));
  for (const auto& entry : fs::directory_iterator(Mkt1(root))) fs::permissions(entry.path(), fs::perms(0444));
  fs::permissions(Mkt1(root), fs::perms(0555));
}

// The keys typed from the home screen end in the program's message and the home screen, whose
// choice 3 still leads to the stock timer menu.
bool EndsInMessageAndAWorkingMenu(const fs::path& root, const std::string& what,
                                  const std::function<void(HarnessSession&)>& keys) {
  HarnessSession program(root);
  keys(program);
  program.terminal.addIdle();
  program.type("3");
  program.run();
  const bool ended =
      MessageShown(program.terminal, 10, 32, "UNKNOWN ERROR") && AtStockTimerMenu(program.console.screen());
  if (!ended) std::fprintf(stderr, "%s:%s\n", what.c_str(), Shown(program.console.screen()).c_str());
  return ended;
}

// Week 3 of AAA deleted, and BBB erased, from the home screen.
void DeleteWeek(HarnessSession& program) {
  program.type("32");
  program.answer("AAA");
  program.type("2");
  program.answer("3");
}
void EraseStock(HarnessSession& program) {
  program.type("37");
  program.answer("BBB");
}

// Both in one session: the deletion ends in the stock timer menu, where 7 is the erasure.
void DeleteAndErase(HarnessSession& program) {
  DeleteWeek(program);
  program.terminal.addIdle();
  program.type("7");
  program.answer("BBB");
}

TEST_F(InjectedFaultsHarness, AReadOnlyMkt1InADeletionAndAnErasure) {
  const auto before = mkt1Files();
  MakeOnlyMkt1ReadOnly(root_);
  const bool endedInMessagesAndAMenu = HoldsWithoutPrivilege([&] {
    // The stocks are read as ever; the rewrites are what fail.
    return EndsInMessageAndAWorkingMenu(root_, "deletion", DeleteWeek) &&
           EndsInMessageAndAWorkingMenu(root_, "erasure", EraseStock);
  });
  fs::permissions(Mkt1(root_), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(endedInMessagesAndAMenu);
  EXPECT_EQ(mkt1Files(), before);

  HarnessSession again(root_);
  DeleteAndErase(again);
  again.run();
  EXPECT_EQ(file("AAA"), WeeksBytes(1, 2) + WeeksBytes(4, 20)) << Shown(again.console.screen());
  EXPECT_FALSE(fs::exists(Mkt1(root_) / "BBB"));
  EXPECT_EQ(file("TKRLIST"), "AAA  CCC  ");
  if (!HasFailure()) {
    std::printf("injected faults: read-only MKT1 in a deletion and an erasure: message, menu, files unchanged\n");
  }
}

TEST_F(InjectedFaultsHarness, APrintCommandThatHangsInEachReport) {
  const auto before = mkt1Files();
  for (const PrintedReport& report : PrintedReports()) {
    const PrinterSettings hanging{"cmd:sleep 1000", 300ms, root_ / "PRINTER.LOG"};
    const auto sink = MakePrinterSink(hanging);
    HarnessSession program(root_, *sink);
    for (const std::string& step : report.steps) program.type(step);
    program.terminal.addIdle();
    program.type(report.menuKeys);
    program.run();
    EXPECT_TRUE(MessageShown(program.terminal, 10, 32, "UNKNOWN ERROR")) << report.name;
    EXPECT_TRUE(report.menuWorked(program.console.screen())) << report.name << Shown(program.console.screen());
    EXPECT_NE(FileContents(root_ / "PRINTER.LOG").find("did not end within the time-out"), std::string::npos);
    EXPECT_EQ(mkt1Files(), before) << report.name;

    // Printed again to a command that takes it: every byte the program prints.
    HarnessSession capturing(root_);
    for (const std::string& step : report.steps) capturing.type(step);
    capturing.run();
    const auto taking = MakePrinterSink({"cmd:cat >" + (root_ / "PRINTED").string(), 10s, root_ / "PRINTER.LOG"});
    HarnessSession again(root_, *taking);
    for (const std::string& step : report.steps) again.type(step);
    again.run();
    EXPECT_EQ(FileContents(root_ / "PRINTED"), capturing.printer.bytes) << report.name;
    EXPECT_GT(capturing.printer.bytes.size(), 500u) << report.name;
    if (!HasFailure()) {
      std::printf("injected faults: print command that hangs in the %s: message, menu, files unchanged\n", report.name);
    }
  }
}

}  // namespace
}  // namespace supl::testing
