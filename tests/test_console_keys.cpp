// Key reads, prompted input and the F1/F7 key traps.
#include <gtest/gtest.h>

#include "console/base/Errors.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

class ConsoleKeys : public SessionFixture {
 protected:
  std::vector<std::string> events;
  void armF(int n) {
    console.KeyTrap(n, [this, n] { events.push_back("F" + std::to_string(n)); });
    console.TrapOn(n);
  }
};

TEST_F(ConsoleKeys, ReadKeyNoWaitGivesEmptyThenTheKeyInPcForm) {
  EXPECT_EQ(console.ReadKeyNoWait(), "");
  typeAhead({FunctionKey(1), "a"});
  EXPECT_EQ(console.ReadKeyNoWait(), FunctionKey(1));  // its trap is off: an ordinary key
  EXPECT_EQ(console.ReadKeyNoWait(), "a");
  EXPECT_EQ(FunctionKey(1), std::string("\0;", 2));
}

TEST_F(ConsoleKeys, TrappedKeysNeverReachAReadAndRunAtTheNextPoll) {
  armF(1);
  pressF(1);
  type("q");
  EXPECT_EQ(console.ReadKeyNoWait(), "");  // F1 went to its trap
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(console.WaitForKey(), "q");  // the wait polls first
  EXPECT_EQ(events, std::vector<std::string>{"F1"});
  EXPECT_EQ(console.keyTraps().state(1), TrapState::On);  // the handler returned
}

TEST_F(ConsoleKeys, APollTakesAKeyPressedWhileTheProgramWorked) {
  // No key read comes between the steps of a computation or a report; the poll itself must notice
  // the trapped key, and the ordinary keys it meets stay readable in the order typed.
  armF(1);
  typeAhead({"q", FunctionKey(1), "r", FunctionKey(7)});
  console.PollKeyEvents();
  EXPECT_EQ(events, std::vector<std::string>{"F1"});
  EXPECT_EQ(console.ReadKeyNoWait(), "q");
  EXPECT_EQ(console.ReadKeyNoWait(), "r");
  EXPECT_EQ(console.ReadKeyNoWait(), FunctionKey(7));  // its trap is off: an ordinary key, in its place
}

TEST_F(ConsoleKeys, TwoPendingKeysRunInPressOrder) {
  armF(1);
  armF(7);
  pressF(7);
  pressF(1);
  type("x");
  console.WaitForKey();
  EXPECT_EQ(events, (std::vector<std::string>{"F7", "F1"}));
}

TEST_F(ConsoleKeys, TrapStatesFollowTheTable) {
  KeyTraps traps;
  traps.setHandler(1, [] {});
  EXPECT_FALSE(traps.takePress(1));  // off: passes to the keyboard
  traps.on(1);
  EXPECT_TRUE(traps.takePress(1));
  EXPECT_EQ(traps.nextToRun(), 1);
  EXPECT_EQ(traps.state(1), TrapState::Stopped);
  EXPECT_TRUE(traps.takePress(1));  // stopped: remembered
  EXPECT_FALSE(traps.nextToRun());
  traps.on(1);  // on again: the remembered press runs at the next poll
  EXPECT_EQ(traps.nextToRun(), 1);
  traps.takePress(1);
  traps.off(1);  // off clears the pending press
  traps.on(1);
  EXPECT_FALSE(traps.nextToRun());
  traps.takePress(1);
  traps.reset();
  EXPECT_FALSE(traps.pending(1));
  EXPECT_EQ(traps.state(1), TrapState::Off);
}

TEST_F(ConsoleKeys, AKeySwitchedOnWithoutHandlerPassesThrough) {
  console.TrapOn(2);
  typeAhead({FunctionKey(2)});
  EXPECT_EQ(console.ReadKeyNoWait(), FunctionKey(2));
}

TEST_F(ConsoleKeys, F1DuringAPromptTakesEffectAfterEnter) {
  armF(1);
  console.MoveCursor(5, 1);
  type("12");
  pressF(1);
  type("3");
  enter();
  float value = 0;
  console.PromptedInput("AMOUNT", true, value);
  EXPECT_EQ(value, 123.0f);
  EXPECT_EQ(row(5), "AMOUNT? 123");
  EXPECT_EQ(events, std::vector<std::string>{"F1"});
}

TEST_F(ConsoleKeys, PromptedInputEditsTheLine) {
  console.MoveCursor(3, 1);
  type("AB");
  press(Key(1, kBackspaceChar));
  type("C");
  press(Key(1, '\x01'));            // other control characters are ignored
  press(ExtendedKey(scan::kLeft));  // extended keys ring the bell
  enter();
  std::string value;
  console.PromptedInput("NAME", false, value);
  EXPECT_EQ(value, "AC");
  EXPECT_EQ(row(3), "NAMEAC");
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(screen().cursorRow(), 4);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(ConsoleKeys, BackspaceInColumnOneGoesToTheEndOfTheRowAbove) {
  console.MoveCursor(3, 75);
  type("ABCDEFG");  // wraps after F... G lands in column 1 of row 4
  press(Key(1, kBackspaceChar));
  press(Key(1, kBackspaceChar));
  enter();
  std::string value;
  console.PromptedInput("", false, value);
  EXPECT_EQ(value, "ABCDE");
  EXPECT_EQ(text(3, 75, 6), "ABCDE ");
  EXPECT_EQ(row(4), "");
}

TEST_F(ConsoleKeys, RefusedEntriesShowRedoFromStartAndAskAgain) {
  console.MoveCursor(5, 10);
  type("12A");
  enter();
  type("1,2");
  enter();
  type("99999");
  enter();
  enter();
  std::int16_t value = 7;
  console.PromptedInput("HOW MANY", true, value);
  EXPECT_EQ(row(5), "         HOW MANY? 12A");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), "HOW MANY? 1,2");
  EXPECT_EQ(row(10), "Redo from start");
  EXPECT_EQ(row(11), "HOW MANY? 99999");
  EXPECT_EQ(row(12), "");  // two empty lines for a number too large for its target
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(14), "Redo from start");
  EXPECT_EQ(row(15), "HOW MANY?");
  EXPECT_EQ(value, 0);  // Enter alone stores 0
}

TEST_F(ConsoleKeys, TextEntriesWithACommaNeedQuotes) {
  console.MoveCursor(1, 1);
  type("ONE, TWO");
  enter();
  type("\"ONE, TWO\"");
  enter();
  std::string value = "old";
  console.PromptedInput("TITLE", false, value);
  EXPECT_EQ(value, "ONE, TWO");
  EXPECT_EQ(row(3), "Redo from start");
}

TEST_F(ConsoleKeys, AWaitEndsEarlyOnAKeyThatStaysReadable) {
  type("k");
  console.WaitSeconds(2);
  EXPECT_TRUE(terminal.waitsMs.empty());
  EXPECT_EQ(console.ReadKeyNoWait(), "k");
  idle();
  console.WaitSeconds(2);
  EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000});
}

TEST_F(ConsoleKeys, AWaitEndsOnATrappedKeyAndItsHandlerRuns) {
  armF(7);
  pressF(7);
  console.WaitSeconds(2);
  EXPECT_TRUE(terminal.waitsMs.empty());
  EXPECT_EQ(events, std::vector<std::string>{"F7"});
}

}  // namespace
}  // namespace supl::testing
