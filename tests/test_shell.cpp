// The home screen, the hand-off and exit, the restart and its dispatch.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <fstream>

#include "BONDDUR/BondPrograms.h"
#include "console/base/Errors.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/KeyHandlers.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Startup.h"
#include "SUPLPROG/SupplementalMenu.h"
#include "tests/ErrorOf.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

class Shell : public SessionFixture {
 protected:
  // A stand-in for a stock timer program: it notes what it found, shows a line and goes back to
  // the home screen on "M", or sets the code in ActiveProgram and restarts on "R".
  void installStandIn() {
    session.restartTargets.stockTimer = [this](Session& s) { standIn(s, "STOCK TIMER"); };
    session.restartTargets.weeklyEntry = [this](Session& s) { standIn(s, "WEEKLY ENTRY"); };
    session.restartTargets.dataEntry = [this](Session& s) { standIn(s, "DATA ENTRY"); };
  }
  void standIn(Session& s, const std::string& name) {
    int marker = 0;
    if (recording) {
      stackAddresses.push_back(reinterpret_cast<std::uintptr_t>(&marker));
      seen.push_back(name + " " + std::to_string(static_cast<int>(s.mem().ActiveProgram)));
    }
    memoryWasFresh = s.mem().supplementalChoice.empty() && s.mem().interest.shared.menuChoice.empty();
    s.con.MoveCursor(2, 1);
    s.con.PrintText(name);
    const Key key = s.con.WaitForKey();
    if (key == "M") JumpTo(SupplementalMenu);
    if (key == "R") {
      s.mem().ActiveProgram = static_cast<float>(nextCode);
      RestartProgram(s);
      seen.push_back("returned");
      s.con.WaitForKey();
    }
  }

  std::vector<std::string> seen;
  std::vector<std::uintptr_t> stackAddresses;
  bool memoryWasFresh = false;
  bool recording = true;
  int nextCode = 20;
};

TEST_F(Shell, ColdStartShowsTheHomeScreen) {
  run();
  EXPECT_EQ(session.mem().ActiveProgram, 0);
  EXPECT_EQ(session.mem().ShowMenuFlag, 0);
  for (int r : {1, 4, 15, 24}) {
    EXPECT_EQ(cell(r, 1).bg, 1) << r;
    EXPECT_EQ(cell(r, 80).bg, 1) << r;
  }
  EXPECT_EQ(cell(25, 1).bg, 0);
  EXPECT_EQ(text(18, 34, 17), " CALCULATOR - F7 ");
  EXPECT_EQ(cell(18, 34).fg, 15);
  EXPECT_EQ(cell(18, 34).bg, 3);
  EXPECT_EQ(cell(6, 23).fg, 0);
  EXPECT_EQ(cell(6, 23).bg, 7);
  EXPECT_EQ(text(10, 22, 40), "FOR STOCK RUNNING AVERAGES ----- PRESS 3");
  EXPECT_EQ(cell(10, 22).fg, 14);
  EXPECT_EQ(cell(10, 22).bg, 1);
  EXPECT_EQ(console.keyTraps().state(7), TrapState::On);
  EXPECT_EQ(console.keyTraps().state(1), TrapState::Off);
}

TEST_F(Shell, SLeavesWithABlackScreenAndTheRootCurrent) {
  type("s");
  const auto end = run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, EndSignal::Kind::ReturnToSystem);
  EXPECT_EQ(dataRoot.currentDirectory(), "\\");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_EQ(cell(12, 40).bg, 0);
  EXPECT_EQ(cell(12, 40).fg, 7);
}

TEST_F(Shell, MHandsOffToTheMainProgramInQuilm) {
  const auto program = path("QUILM/KALVMAN");
  std::ofstream(program) << "#!/bin/sh\n";
  ::chmod(program.c_str(), 0755);
  dataRoot.changeDirectory("\\QUILM\\MKT1");
  type("m");
  const auto end = run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, EndSignal::Kind::HandOff);
  EXPECT_EQ(end->mainProgram, program);
  EXPECT_EQ(dataRoot.currentDirectory(), "\\QUILM");
}

TEST_F(Shell, AMissingMainProgramIsReportedAndTheMenuComesBack) {
  type("M");
  idle();
  run();
  EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000});
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
}

TEST_F(Shell, AMissingQuilmDirectoryIsReportedLikeAMissingMainProgram) {
  std::filesystem::remove_all(path("QUILM"));
  type("M");
  idle();
  run();
  EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000});
  EXPECT_EQ(terminal.screensAtWaits.at(0).text(12, 25, 30), "MAIN PROGRAM KALVMAN NOT FOUND");
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
}

TEST_F(Shell, ChoiceThreeRestartsIntoTheStockTimerWithMemoryCleared) {
  installStandIn();
  dataRoot.changeDirectory("\\QUILM\\MKT1");
  enter();  // item 3 is lit
  run();
  EXPECT_EQ(seen, std::vector<std::string>{"STOCK TIMER 0"});
  EXPECT_TRUE(memoryWasFresh);
  EXPECT_EQ(dataRoot.currentDirectory(), "\\QUILM\\MKT1");
  EXPECT_EQ(row(2), "STOCK TIMER");
  EXPECT_EQ(row(6).find("KALVENDORMATICS") != std::string::npos, true);  // the screen stays
  EXPECT_EQ(ColorNumber(screen().foreground()), 14);
  EXPECT_EQ(ColorNumber(screen().background()), 9);
  EXPECT_EQ(ColorNumber(screen().border()), 7);
  // Right after a restart neither key is trapped.
  EXPECT_EQ(console.keyTraps().state(7), TrapState::Off);
}

TEST_F(Shell, ARestartClosesEveryFile) {
  // The program that a restart starts opens its files under the numbers it always uses: none may
  // still be open from the program abandoned.
  int errorAfterRestart = -1;
  session.restartTargets.stockTimer = [&errorAfterRestart](Session& s) {
    errorAfterRestart = ErrorOf([&s] { s.files.OpenRecordFile(1, "PROBE"); });
    s.con.WaitForKey();
  };
  run([](Session& s) {
    s.files.OpenRecordFile(1, "PROBE");
    s.mem().ActiveProgram = code::kRestartStockTimer;
    RestartProgram(s);
  });
  EXPECT_EQ(errorAfterRestart, 0);
}

TEST_F(Shell, RestartCodesPickTheEntryPointAndOtherCodesReturn) {
  struct Case {
    int code;
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases = {
      {25, {"STOCK TIMER 0", "WEEKLY ENTRY 0"}}, {31, {"STOCK TIMER 0", "DATA ENTRY 31"}},
      {20, {"STOCK TIMER 0", "STOCK TIMER 0"}},  {0, {"STOCK TIMER 0", "returned"}},
      {100, {"STOCK TIMER 0", "returned"}},
  };
  for (const Case& c : cases) {
    seen.clear();
    nextCode = c.code;
    installStandIn();
    type("3R");
    run();
    EXPECT_EQ(seen, c.seen) << c.code;
    EXPECT_EQ(ColorNumber(screen().foreground()), 14);
  }
}

TEST_F(Shell, ChoicesWhoseProgramsAreMissingRingTheBell) {
  type("3");
  run();
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(text(6, 23, 37), "KALVENDORMATICS SUPPLEMENTAL PROGRAMS");
}

TEST_F(Shell, AStoppedF1IsRememberedUntilSwitchedOn) {
  // F1 registered by a subsystem and pressed at the home screen: the handler runs; pressed again
  // while it is stopped, it waits until something switches F1 on.
  installStandIn();
  session.restartTargets.stockTimer = [](Session& s) {
    RegisterLeaveKey(s, LeaveColors::Normal);
    s.con.TrapOn(1);
    SupplementalMenu(s);
  };
  type("3");
  pressF(1);
  idle();  // a pause: the second press comes while the home screen that F1 opened waits
  pressF(1);
  run();
  EXPECT_EQ(console.keyTraps().state(1), TrapState::Stopped);
  EXPECT_TRUE(console.keyTraps().pending(1));
}

TEST_F(Shell, AHomeScreenThatFaultsBeforeReadingAKeyEndsTheProgram) {
  // A box that leaves the screen faults in the home screen itself, before it waits for a key; the
  // second such fault ends the program instead of ringing the bell for ever.
  const auto end = run([](Session& s) {
    s.mem().menus.supplemental.def.TopRow = 30;
    JumpTo(SupplementalMenu);
  });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, EndSignal::Kind::Fault);
  EXPECT_EQ(end->errorCode, kErrIllegalFunctionCall);
  EXPECT_EQ(terminal.beeps, 1);
}

TEST_F(Shell, AFaultAtTheHomeScreenIsTheShellsWhicheverSubsystemWasLeftByF1) {
  // The subsystem armed its error handler and was left by F1. A fault at the home screen then gets
  // the shell's bell (and its second in a row ends the program), not the subsystem's message and
  // its way back into the subsystem.
  struct Case {
    const char* name;
    void (*subsystem)(Session&);
  };
  for (const Case& c : {Case{"interest", InterestPrograms}, Case{"bonds", BondPrograms}}) {
    terminal.beeps = 0;
    terminal.waitsMs.clear();
    typeAhead({FunctionKey(1)});
    const auto end = run([&c](Session& s) {
      s.mem().menus.supplemental.def.TopRow = 30;  // the home screen's box leaves the screen
      c.subsystem(s);
    });
    ASSERT_TRUE(end) << c.name;
    EXPECT_EQ(end->kind, EndSignal::Kind::Fault) << c.name;
    EXPECT_EQ(terminal.beeps, 1) << c.name;
    EXPECT_TRUE(terminal.waitsMs.empty()) << c.name << ": no handler showed its message";
    EXPECT_FALSE(session.mem().errorHandler) << c.name;
  }
}

TEST_F(Shell, FaultsEndTheProgramOnlyWhileNoKeyIsTakenBetweenThem) {
  // A handler that faults again at once is given up after a few rounds; one that takes a key
  // between the faults is the user working, however often it happens.
  struct Case {
    bool handlerReadsAKey;
    bool ends;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    int faults = 0;
    if (c.handlerReadsAKey) {
      for (int i = 0; i < 10; ++i) type("a");
    }
    const auto end = run([&](Session& s) {
      s.mem().errorHandler = [&, c](Session& inHandler, int) {
        ++faults;
        if (c.handlerReadsAKey) inHandler.con.WaitForKey();
        RaiseError(kErrDeviceIo);
      };
      RaiseError(kErrDeviceIo);
    });
    EXPECT_EQ(end.has_value(), c.ends) << c.handlerReadsAKey;
    if (c.ends) {
      EXPECT_EQ(end->errorCode, kErrDeviceIo);
      EXPECT_LT(faults, 10);
    } else {
      EXPECT_EQ(faults, 11);  // the script ended at the eleventh wait
    }
  }
}

TEST_F(Shell, ManyRoundTripsKeepTheStackAndMemoryFlat) {
  installStandIn();
  for (int i = 0; i < 10000; ++i) type("3M");
  run();
  ASSERT_EQ(stackAddresses.size(), 10000u);
  EXPECT_EQ(stackAddresses.front(), stackAddresses.back());
  EXPECT_EQ(stackAddresses[100], stackAddresses[9999]);
}

TEST_F(Shell, MemoryDoesNotGrowWithRoundTrips) {
  installStandIn();
  recording = false;
  const auto heapInUse = [] { return mallinfo2().uordblks; };
  for (int i = 0; i < 200; ++i) type("3M");
  run();
  const auto after200 = heapInUse();
  for (int i = 0; i < 5000; ++i) type("3M");
  run();
  const auto after5200 = heapInUse();
  EXPECT_LT(after5200, after200 + 64 * 1024);
}

}  // namespace
}  // namespace supl::testing
