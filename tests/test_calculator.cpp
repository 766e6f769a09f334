// The pop-up calculator that F7 opens from the home screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SUPLPROG/KeyHandlers.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

constexpr int kProbeKey = 12;  // no program uses F12: a test traps it to look at the screen mid-wait

class Calc : public SessionFixture {
 protected:
  // From the home screen: F7, then the keys typed one by one, until the script runs out.
  void openAndType(const std::string& keys) {
    pressF(7);
    type(keys);
    run();
  }
  std::string result() const { return text(8, 38, 15); }
  std::string entry() const { return text(19, 43, 13); }
  std::string prompt() const { return text(19, 27, 16); }
  std::string messageRow() const { return text(23, 9, 64); }
  bool showsCalculator() const { return text(6, 36, 10) == "CALCULATOR"; }
  // The home screen with its item 3 ("STOCK RUNNING AVERAGES") lit in 14 on 1.
  bool showsHomeScreenWithItem3Lit() const {
    return text(6, 23, 37) == "KALVENDORMATICS SUPPLEMENTAL PROGRAMS" && cell(10, 22).fg == 14 && cell(10, 22).bg == 1;
  }
  // Pressing F12 records row r as it stands at that moment.
  void probeRow(int r) {
    console.KeyTrap(kProbeKey, [this, r] { probed.push_back(row(r)); });
    console.TrapOn(kProbeKey);
  }
  std::vector<std::string> probed;
};

const std::string kBlankResult(15, ' ');
const std::string kBlankEntry(13, ' ');

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A full row of the frame (columns 24 to 56), with nothing to its right.
std::string Rule(const std::string& left, const std::string& line, const std::string& right) {
  return std::string(23, ' ') + left + Repeated(line, 31) + right;
}

// A row between the sides of the frame with a label starting at the column given.
std::string Boxed(int column, const std::string& label) {
  std::string inside(31, ' ');
  inside.replace(static_cast<std::size_t>(column - 25), label.size(), label);
  return std::string(23, ' ') + "│" + inside + "│";
}

TEST_F(Calc, OpensWithTheFrameLabelsAndColoursOfItsScreen) {
  openAndType("");
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      Rule("┌", "─", "┐"),
      Boxed(36, "CALCULATOR"),
      Rule("╞", "═", "╡"),
      Boxed(27, "RESULT"),  // the result field stays blank until the first evaluation
      Rule("╞", "═", "╡"),
      Boxed(27, "E (MC)     [7]   [8]   [9]"),
      Boxed(27, "R (MR)     [4]   [5]   [6]"),
      Boxed(28, "          [1]   [2]   [3]"),
      Boxed(27, "MEMORY     [0]   [.]   [=]"),
      Boxed(27, ""),
      Boxed(27, "S (M-)     [+]   [-]   [*]"),
      Boxed(27, "A (M+)     [/]   [^]   [C]"),
      Boxed(50, "[X]"),
      Rule("├", "─", "┤"),
      Boxed(27, "MAKE AN ENTRY"),
      Rule("└", "─", "┘"),
      "",
      "",
      "",
      std::string(29, ' ') + " C - CLEAR   X - EXIT",
      "",
  };
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const bool hint = r == 24 && c >= 30 && c <= 51;
      EXPECT_EQ(cell(r, c).fg, hint ? 15 : 14) << r << "," << c;
      EXPECT_EQ(cell(r, c).bg, hint ? 3 : 1) << r << "," << c;
    }
  }
  EXPECT_EQ(ColorNumber(screen().border()), 7);
  EXPECT_EQ(screen().scrollTop(), 1);
  EXPECT_EQ(screen().scrollBottom(), 25);
  EXPECT_EQ(terminal.beeps, 0);
}

struct ResultCase {
  const char* keys;
  const char* result;  // the field at row 8, column 38
  const char* prompt;  // row 19, column 27
};

// The keys name a case in the test output.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class CalcResults : public Calc, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CalcResults, ShowTheTotalInItsPictureAndTheNextPrompt) {
  openAndType(GetParam().keys);
  const std::string expected = GetParam().result;
  EXPECT_EQ(text(8, 38, static_cast<int>(expected.size())), expected);
  EXPECT_EQ(prompt(), GetParam().prompt);
  EXPECT_EQ(terminal.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CalcResults,
    ::testing::Values(ResultCase{"2+3\r", "         5.0000", "WHAT OPERATOR?  "},
                      ResultCase{"2^3=", "         8.0000", "WHAT OPERATOR?  "},  // the total is the base
                      ResultCase{"2^3", "         2.0000", "TO WHAT POWER?  "},   // stands while the 3 is typed
                      ResultCase{"2*3+4=", "        10.0000", "WHAT OPERATOR?  "},
                      ResultCase{"7-9=", "        -2.0000", "WHAT OPERATOR?  "},
                      ResultCase{"1/8+", "         0.1250", "MAKE AN ENTRY   "},
                      ResultCase{"8/.5=", "        16.0000", "WHAT OPERATOR?  "},  // a point alone is no zero divisor
                      ResultCase{"1234567.5+", " 1,234,567.5000", "MAKE AN ENTRY   "},
                      ResultCase{"99999999+0=", "99,999,999.0000", "WHAT OPERATOR?  "},  // the capacity itself
                      // "=" is an operator too: a number typed after it is dropped by the next operator key.
                      ResultCase{"2=5+", "         2.0000", "MAKE AN ENTRY   "},
                      // A and S with a number typed act as + and -.
                      ResultCase{"5A3=", "         8.0000", "WHAT OPERATOR?  "},
                      ResultCase{"3S1=", "         2.0000", "WHAT OPERATOR?  "},
                      ResultCase{"12E3=", "       123.0000", "WHAT OPERATOR?  "},  // E keeps the digits typed
                      // The 14th keystroke of an entry evaluates it; the operator that follows then has no
                      // earlier operator to apply.
                      ResultCase{"123456.789012.", "   123,456.7890", "MAKE AN ENTRY   "},
                      ResultCase{"123456.789012.+1=", "   123,457.7890", "WHAT OPERATOR?  "},
                      // A negative total is not held to the capacity: a huge one shows in the overflow form.
                      ResultCase{"0-99999999=-23456790=", "%-123,456,789.0000", "WHAT OPERATOR?  "},
                      ResultCase{"0-99999999=*99999999=", "%-999999980.0000E+07", "WHAT OPERATOR?  "},
                      ResultCase{"0-99999999=^9=", "%-999999910.0000E+63", "WHAT OPERATOR?  "}));

struct EntryCase {
  const char* keys;
  const char* entry;  // row 19, column 43
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class CalcMemory : public Calc, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CalcMemory, RecallPutsTheMemoryIntoTheEntry) {
  openAndType(GetParam().keys);
  EXPECT_EQ(entry(), GetParam().entry);
  EXPECT_EQ(terminal.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, CalcMemory,
                         ::testing::Values(EntryCase{"5AR", " 5           "},    // A with 5 typed
                                           EntryCase{"5A3SR", " 2           "},  // S with 3 typed
                                           EntryCase{"5A=AR", " 10          "},  // A with nothing typed adds the total
                                           EntryCase{"9S=SR", "-18          "},  // S likewise takes it away
                                           EntryCase{"5ACR", " 5           "},   // C keeps the memory
                                           EntryCase{"5AER", " 0           "},   // E erases it
                                           EntryCase{"12.5", " 12.5        "},   // the entry as plain number text
                                           EntryCase{"12.", " 12          "}));  // after a point the value before it

struct MessageCase {
  const char* keys;
  int row, column;
  const char* message;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class CalcRefusals : public Calc, public ::testing::WithParamInterface<MessageCase> {};

// Each refusal sounds the bell once and shows its message; the script ends while it stands.
TEST_P(CalcRefusals, SoundTheBellAndShowTheirMessage) {
  openAndType(GetParam().keys);
  const std::string message = GetParam().message;
  EXPECT_EQ(text(GetParam().row, GetParam().column, static_cast<int>(message.size())), message);
  EXPECT_EQ(terminal.beeps, 1);
}

const char kNoOperator[] = "'R' IS NOT AN OPERATOR - PRESS AN OPERATOR";
const char kDivisionByZero[] = "DIVISION BY ZERO - PRESS ENTER? ";
const char kExceedsCapacity[] = "EXCEEDS CAPACITY";
const char kPressAnyKey[] = "PRESS ANY KEY TO CLEAR";

INSTANTIATE_TEST_SUITE_P(NotAnOperator, CalcRefusals,
                         ::testing::Values(MessageCase{"12R", 23, 20, kNoOperator},     // digits in the entry
                                           MessageCase{"2+3\rR", 23, 20, kNoOperator},  // right after "="
                                           MessageCase{".R", 23, 20, kNoOperator}));    // a point is an entry too

// The prompt comes as soon as the entry's value is 0 while "/" is pending, before it is shown.
INSTANTIATE_TEST_SUITE_P(DivisionByZero, CalcRefusals,
                         ::testing::Values(MessageCase{"10/0", 23, 25, kDivisionByZero},
                                           MessageCase{"8/0.5", 23, 25, kDivisionByZero},  // refused at its first key
                                           MessageCase{"8/R", 23, 25, kDivisionByZero},    // an empty memory recalled
                                           // Zero to a negative power (the -5 comes from the memory) is 1 / 0.
                                           MessageCase{"5SC0^R=", 23, 25, kDivisionByZero}));

// Besides a total above the capacity, whatever no double can hold is refused the same way.
const char* const kCapacityKeys[] = {
    "99999999+1=",
    "1234567890123.",                     // the 14th keystroke evaluates 13 digits
    "0-8=^.5=",                           // a negative base to a fractional power
    "0-99999999=^99=",                    // beyond the double range
    "0-99999999=*99999999=^19=*9999=SS",  // a memory beyond the double range
    "0-99999999=*99999999=ACR00",         // -9.9999998D+15 recalled, then "00" behind the exponent
};

INSTANTIATE_TEST_SUITE_P(ExceedsCapacity, CalcRefusals,
                         ::testing::Values(MessageCase{kCapacityKeys[0], 17, 1, kExceedsCapacity},
                                           MessageCase{kCapacityKeys[0], 18, 1, kPressAnyKey},
                                           MessageCase{kCapacityKeys[1], 17, 1, kExceedsCapacity},
                                           MessageCase{kCapacityKeys[2], 17, 1, kExceedsCapacity},
                                           MessageCase{kCapacityKeys[3], 17, 1, kExceedsCapacity},
                                           MessageCase{kCapacityKeys[4], 17, 1, kExceedsCapacity},
                                           MessageCase{kCapacityKeys[5], 17, 1, kExceedsCapacity}));

class CalcAfterCapacity : public Calc, public ::testing::WithParamInterface<const char*> {};

// After any key the calculator starts over with everything at 0, the memory included, and works.
TEST_P(CalcAfterCapacity, AnyKeyClearsEverythingAndTheCalculatorGoesOn) {
  openAndType(std::string("7AC") + GetParam() + "Z" + "R");
  EXPECT_TRUE(showsCalculator());
  EXPECT_EQ(text(17, 1, 16), std::string(16, ' '));
  EXPECT_EQ(result(), kBlankResult);
  EXPECT_EQ(entry(), " 0           ");
  EXPECT_EQ(terminal.beeps, 1);  // the Z only ended the wait
}

INSTANTIATE_TEST_SUITE_P(Keys, CalcAfterCapacity, ::testing::ValuesIn(kCapacityKeys));

// The line typed at the prompt is ignored ("xyz" is no X); then the result is blank, and the
// memory recalled is the 5 added before.
TEST_F(Calc, AfterADivisionByZeroTheCalculatorIsClearedButTheMemoryKept) {
  openAndType("5AC10/0xyz\rR");
  EXPECT_TRUE(showsCalculator());
  EXPECT_EQ(result(), kBlankResult);
  EXPECT_EQ(entry(), " 5           ");
  EXPECT_EQ(prompt(), "MAKE AN ENTRY   ");
  EXPECT_EQ(messageRow(), std::string(64, ' '));
  EXPECT_EQ(terminal.beeps, 1);
}

// The message stands for 2 seconds at the start of row 24; then the calculator is drawn again
// with the entry and the operators dropped, while the total stays (the "=" applies no operator).
TEST_F(Calc, AFourteenthDigitIsTooManyDigits) {
  probeRow(24);
  pressF(7);
  type("5+1234567890123");
  type("4");
  pressF(kProbeKey);
  type("=");
  run();
  ASSERT_EQ(probed.size(), 1u);
  EXPECT_EQ(probed[0].substr(0, 15), "TOO MANY DIGITS");
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(result(), "         5.0000");
  EXPECT_EQ(entry(), kBlankEntry);
}

TEST_F(Calc, TooManyDigitsWaitsTwoSeconds) {
  openAndType("12345678901234");
  EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000});
  EXPECT_EQ(result(), kBlankResult);
  EXPECT_EQ(entry(), kBlankEntry);
}

TEST_F(Calc, EraseShowsItsMessageForASecondAndKeepsTheDigits) {
  openAndType("12E");
  EXPECT_EQ(text(23, 30, 23), "     MEMORY ERASED     ");
  EXPECT_EQ(terminal.waitsMs, std::vector<long>{1000});
  EXPECT_EQ(entry(), " 12          ");
  EXPECT_EQ(terminal.beeps, 0);
}

// Z, the comma, ":" and the arrows mean nothing, nor does F1, whose trap the calculator switches
// off even where a program had armed it; each sounds the bell and changes nothing.
TEST_F(Calc, KeysThatMeanNothingOnlySoundTheBell) {
  RegisterLeaveKey(session, LeaveColors::Normal);
  console.TrapOn(1);
  pressF(7);
  type("1Z,:");
  press(ExtendedKey(scan::kLeft));
  pressUp();
  pressF(1);
  type("2+z");
  pressDown();
  type("3=");
  run();
  EXPECT_EQ(terminal.beeps, 8);
  EXPECT_EQ(result(), "        15.0000");
  EXPECT_EQ(console.keyTraps().state(1), TrapState::Off);
}

// Leaving starts nothing of its own: the F7 handler shows the home screen, which switches F7 on;
// F1 is on again and the whole screen scrolls.
TEST_F(Calc, XLeavesForTheHomeScreen) {
  openAndType("2+3=X");
  EXPECT_TRUE(showsHomeScreenWithItem3Lit());
  EXPECT_EQ(console.keyTraps().state(1), TrapState::On);
  EXPECT_EQ(console.keyTraps().state(7), TrapState::On);
  EXPECT_EQ(screen().scrollTop(), 1);
  EXPECT_EQ(screen().scrollBottom(), 25);
}

// F7 stays stopped while the calculator is open; its press is kept and opens a new calculator,
// with a memory of 0, as soon as the home screen switches F7 on.
TEST_F(Calc, F7PressedWhileOpenOpensItAgainAfterX) {
  pressF(7);
  type("5A");
  pressF(7);
  type("XR");
  run();
  EXPECT_TRUE(showsCalculator());
  EXPECT_EQ(entry(), " 0           ");
  EXPECT_EQ(result(), kBlankResult);
  EXPECT_EQ(terminal.beeps, 0);
}

// A session of its own, to hold one script's outcome beside another's.
class ScriptRun : public Calc {
 public:
  void TestBody() override {}
  std::vector<std::string> outcome(const std::string& keys) {
    openAndType(keys);
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(row(r));
    rows.push_back("beeps " + std::to_string(terminal.beeps));
    return rows;
  }
};

std::string LowerCase(std::string keys) {
  for (char& ch : keys) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return keys;
}

class CalcLowerCase : public ::testing::TestWithParam<const char*> {};

TEST_P(CalcLowerCase, ActsAsUpperCase) {
  const std::string keys = GetParam();
  EXPECT_EQ(ScriptRun().outcome(LowerCase(keys)), ScriptRun().outcome(keys));
}

INSTANTIATE_TEST_SUITE_P(Keys, CalcLowerCase, ::testing::Values("5AR", "9S=SR", "12E3=", "5A6CR", "12R", "7X"));

}  // namespace
}  // namespace supl::testing
