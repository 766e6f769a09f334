// The terminal goes away under the program: the real program, built with the sanitizers, runs in a
// child process on a pseudo-terminal whose master side is closed at a point of each session (at a
// menu, between two prices of a weekly entry, in an entry of many weeks, while a print command
// hangs, on the chart's graphics screen, in the calculator, and with its output blocked by a
// terminal that stopped reading). Each time twice: as the session's controlling terminal (the hang-up
// sends SIGHUP) and as a terminal it merely uses (only its reads and writes find out). The program
// must end within a few seconds, by the hang-up, with no sanitizer report, no print command left
// running, and every week typed before the loss in its file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "STKSTUDY/StockFiles.h"
#include "tests/harness/PreparedStocks.h"
#include "tests/ProgramOnPseudoTerminal.h"
#include "tests/StockEntryFixture.h"
#include "tests/TempDirectory.h"

namespace supl::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kHome = "KALVENDORMATICS SUPPLEMENTAL PROGRAMS";
constexpr const char* kStockMenu = "STOCK TIMER MENU";
constexpr const char* kF7 = "\x1b[18~";
// The program, a sanitizer build, ends this soon after the terminal went away.
constexpr auto kEndWithin = 5s;

// The files of one session: the data root, and the sanitizers' reports beside it.
struct LostTerminalDirectory {
  LostTerminalDirectory() : path(MakeTempDirectory("suplprog-lost-terminal")) {
    PrepareStocks(root(), {{"AAA", 20}, {"BBB", 5}, {"CCC", 10}});
  }
  ~LostTerminalDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path root() const { return path / "root"; }
  fs::path mkt1() const { return Mkt1(root()); }
  std::string file(const std::string& name) const { return FileContents(mkt1() / name); }
  std::vector<std::string> sanitizerReports() const {
    std::vector<std::string> reports;
    for (const auto& entry : fs::directory_iterator(path)) {
      if (entry.path().filename().string().rfind("sanitizer", 0) == 0) reports.push_back(FileContents(entry.path()));
    }
    return reports;
  }
  fs::path path;
};

class TerminalUser {
 public:
  TerminalUser(ProgramOnPseudoTerminal& program, const LostTerminalDirectory& directory)
      : program_(program), directory_(directory) {}

  void waitFor(const std::string& text) {
    program_.readUntil([&text](const TerminalModel& t) { return ScreenHas(t, text); }, 30s);
  }
  void type(const std::string& keys) { program_.type(keys); }
  // From the start to the stock timer menu's choice, and to one of its data entry methods.
  void chooseInStockTimer(const std::string& choice) {
    waitFor(kHome);
    type("3");
    waitFor(kStockMenu);
    type(choice);
  }
  void chooseEntryMethod(const std::string& method) {
    chooseInStockTimer("1");
    waitFor("STOCK TIMER DATA ENTRY METHOD");
    type(method);
  }
  void answer(const std::string& line) { program_.type(line + "\r"); }
  ProgramOnPseudoTerminal& program() { return program_; }
  const LostTerminalDirectory& directory() const { return directory_; }

 private:
  ProgramOnPseudoTerminal& program_;
  const LostTerminalDirectory& directory_;
};

// The pid a print command wrote into the data root when it started, once it did.
pid_t CommandPid(const fs::path& file) {
  for (int tries = 0; tries < 600; ++tries) {
    std::ifstream in(file);
    long pid = 0;
    if (in >> pid && pid > 0) return static_cast<pid_t>(pid);
    std::this_thread::sleep_for(50ms);
  }
  ADD_FAILURE() << "the print command never started";
  return -1;
}

// Running, as opposed to gone or a zombie left for its new parent to reap.
bool ProcessRuns(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field, name, state;
  if (!(stat >> field >> name >> state)) return false;
  return state != "Z" && state != "X";
}

// Blocked in a write to the terminal, as /proc shows it (write, writev).
bool BlockedInWrite(pid_t pid) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  call >> number;
  return number == "1" || number == "20";
}

struct LostTerminalCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::pair<std::string, std::string>> environment;
  // From the start to the moment the terminal goes away.
  std::function<void(TerminalUser&)> driveTo;
  // The files afterwards (and what else must hold), given what was there before.
  std::function<void(const LostTerminalDirectory&, const std::map<std::string, std::string>&)> check;
};

std::map<std::string, std::string> Mkt1Files(const LostTerminalDirectory& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory.mkt1())) {
    files[entry.path().filename().string()] = FileContents(entry.path());
  }
  return files;
}

void ExpectUnchanged(const LostTerminalDirectory& directory, const std::map<std::string, std::string>& before) {
  EXPECT_EQ(Mkt1Files(directory), before);
}

// Options name files of the session's directory as @DIR@.
constexpr const char* kDirectory = "@DIR@";
const std::string kPidFile = "command.pid";

std::string InDirectory(std::string option, const LostTerminalDirectory& directory) {
  for (std::size_t at; (at = option.find(kDirectory)) != std::string::npos;)
    option.replace(at, std::string(kDirectory).size(), directory.path.string());
  return option;
}

const std::vector<LostTerminalCase>& Cases() {
  static const std::vector<LostTerminalCase> cases{
      {"at the home screen", {}, {}, [](TerminalUser& s) { s.waitFor(kHome); }, ExpectUnchanged},
      {"between two prices of a weekly entry",
       {},
       {},
       [](TerminalUser& s) {
         s.chooseEntryMethod("1");
         s.waitFor("ENTER THE DATE");
         s.answer("040591");
         s.waitFor("THE STOCK IS AAA");
         s.answer("31");
         s.waitFor("THE STOCK IS BBB");
         s.answer("32");
         s.waitFor("THE STOCK IS CCC");
         s.type("3");  // half a price
       },
       [](const LostTerminalDirectory& d, const std::map<std::string, std::string>& before) {
         EXPECT_EQ(d.file("AAA"), before.at("AAA") + WeekBytes("04/05/91", 31));
         EXPECT_EQ(d.file("BBB"), before.at("BBB") + WeekBytes("04/05/91", 32));
         EXPECT_EQ(d.file("CCC"), before.at("CCC"));
         EXPECT_EQ(d.file("COUNTER"), CounterBytes(2));  // the next start goes on at CCC
       }},
      {"in an entry of many weeks",
       {},
       {},
       [](TerminalUser& s) {
         s.chooseEntryMethod("2");
         s.waitFor("WHAT STOCK DO YOU WANT");
         s.answer("bbb");
         for (const char* date : {"04/05/91", "04/12/91"}) {
           s.waitFor("ENTER THE DATE");
           s.answer(date);
           s.waitFor("ENTER THE STOCK PRICE");
           s.answer("33");
           s.waitFor("FOR ANOTHER ENTRY ---- PRESS 2");
           s.type("2");
         }
         s.waitFor("YOU ARE ENTERING RECORD NUMBER  8");
         s.type("04/1");  // half a date
       },
       [](const LostTerminalDirectory& d, const std::map<std::string, std::string>& before) {
         EXPECT_EQ(d.file("BBB"), before.at("BBB") + WeekBytes("04/05/91", 33) + WeekBytes("04/12/91", 33));
         EXPECT_EQ(d.file("AAA"), before.at("AAA"));
       }},
      {"while a print command hangs",
       {"--printer", "cmd:echo $$ >" + std::string(kDirectory) + "/" + kPidFile + "; exec sleep 1000"},
       {{"SUPLPROG_PRINTER_TIMEOUT", "120"}},
       [](TerminalUser& s) {
         s.waitFor(kHome);
         s.type("1");
         s.waitFor("INTEREST RATE PROGRAM");
         s.type("1");
         s.waitFor("SELECT PRESENTATION");
         s.type("2");
         s.waitFor("PUT PRINTER ON LINE");
         s.type(" ");
         s.waitFor("LOAN TITLE");
         for (const char* line : {"HOUSE", "01/01/1991", "10000", "12", "1"}) s.answer(line);
         CommandPid(s.directory().path / kPidFile);
       },
       [](const LostTerminalDirectory& d, const std::map<std::string, std::string>& before) {
         const pid_t command = CommandPid(d.path / kPidFile);
         EXPECT_FALSE(ProcessRuns(command)) << "the print command was left running";
         ExpectUnchanged(d, before);
       }},
      {"on the chart's graphics screen",
       {"--graphics", "cells"},
       {},
       [](TerminalUser& s) {
         s.chooseInStockTimer("6");
         s.waitFor("WHAT STOCK DO YOU WANT?");
         s.answer("aaa");
         s.waitFor("CHART HOW MANY WEEKS?");
         s.answer("13");
         s.waitFor("PRESS ENTER FOR MENU");
       },
       ExpectUnchanged},
      {"in the calculator",
       {},
       {},
       [](TerminalUser& s) {
         s.waitFor(kHome);
         s.type(kF7);
         s.waitFor("CALCULATOR");
         s.type("12+3");
       },
       ExpectUnchanged},
      {"with its output blocked by a terminal that stopped reading",
       {},
       {},
       [](TerminalUser& s) {
         s.waitFor(kHome);
         // The interest menu and home again, each a whole new screen, until the terminal's buffer
         // is full; a key at a time, since keys typed ahead are answered before a screen is sent.
         const auto deadline = std::chrono::steady_clock::now() + 30s;
         for (bool home = true; !BlockedInWrite(s.program().pid()); home = !home) {
           ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the program's output never blocked";
           s.type(home ? "1" : "M");
           std::this_thread::sleep_for(5ms);
         }
       },
       ExpectUnchanged},
  };
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& info) {
  std::string name;
  for (const char ch : std::string(Cases()[std::get<0>(info.param)].name)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name + (std::get<1>(info.param) ? "_ControllingTerminal" : "_NoControllingTerminal");
}

fs::path ProgramPath() { return SUPLPROG_HARNESS_PROGRAM; }

class LostTerminalHarness : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(LostTerminalHarness, TheProgramEndsAndKeepsWhatWasTyped) {
  const LostTerminalCase& lost = Cases()[std::get<0>(GetParam())];
  const bool controlling = std::get<1>(GetParam());
  const LostTerminalDirectory directory;
  const std::map<std::string, std::string> before = Mkt1Files(directory);

  ProgramStart start{.command = {ProgramPath().string()}, .home = directory.path};
  for (const std::string& option : lost.options) start.command.push_back(InDirectory(option, directory));
  start.environment = lost.environment;
  const std::string reports = (directory.path / "sanitizer").string();
  start.environment.emplace_back("ASAN_OPTIONS", "log_path=" + reports + ":detect_leaks=1");
  start.environment.emplace_back("UBSAN_OPTIONS", "log_path=" + reports + ":print_stacktrace=1");
  start.controllingTerminal = controlling;

  ProgramOnPseudoTerminal program(start);
  TerminalUser user(program, directory);
  lost.driveTo(user);
  ASSERT_FALSE(HasFatalFailure());
  const auto lostAt = std::chrono::steady_clock::now();
  program.hangUp();
  const std::optional<int> status = program.waitForEnd(kEndWithin);
  ASSERT_TRUE(status) << lost.name << ": still running " << kEndWithin.count() << " s after the terminal went away";
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lostAt);

  // Ended by the hang-up: the exit status that reports it, or the signal itself where it came
  // while the program was writing or computing.
  const bool endedByHangUp = (WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGHUP) ||
                             (controlling && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP);
  EXPECT_TRUE(endedByHangUp) << lost.name << ": wait status " << *status;
  EXPECT_EQ(directory.sanitizerReports(), std::vector<std::string>{}) << lost.name;
  lost.check(directory, before);
  if (!HasFailure()) {
    std::printf("lost terminal %s (%s): ended after %lld ms, %s\n", lost.name,
                controlling ? "controlling terminal" : "no controlling terminal", static_cast<long long>(took.count()),
                WIFEXITED(*status) ? "exit 129" : "by SIGHUP");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPointOfLoss, LostTerminalHarness,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Cases().size()), ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace supl::testing
