#include "SUPLPROG/Calculator.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "console/numbers/NumberParse.h"
#include "console/numbers/NumberText.h"
#include "console/numbers/Picture.h"
#include "console/terminal/KeyTraps.h"
#include "console/terminal/ScreenForm.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr double kCapacity = 99999999;   // a greater total is refused
constexpr std::size_t kEntryLimit = 13;  // characters of a typed entry
constexpr int kKeystrokeLimit = 14;      // keys of one entry before it is evaluated anyway
constexpr std::string_view kResultPicture = "##,###,###.####";

constexpr int kFrameLeft = 24;
constexpr int kFrameInside = 31;
constexpr int kResultRow = 8;
constexpr int kResultColumn = 38;
constexpr int kPromptRow = 19;
constexpr int kPromptColumn = 27;
constexpr int kEntryColumn = 43;
constexpr int kMessageRow = 23;
constexpr std::string_view kBlankEntry = "             ";  // 13 blanks
constexpr int kMessageWidth = 64;

// The groups of steps the calculator moves between; each step function names the group that
// follows it.
enum class Step {
  SetUp,
  NewEntry,
  Prompt,
  EntryPrompt,
  PowerPrompt,
  KeyRead,
  NotAnOperator,
  Commands,
  MemoryKeys,
  Operators,
  ShowEntry,
  Evaluate,
  ShowResult,
  ExceedsCapacity,
  DivisionByZero,
  Leave,
};

bool IsOneOf(const Key& key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    if (key == k) return true;
  }
  return false;
}

int FirstCode(const Key& key) { return key.empty() ? -1 : static_cast<unsigned char>(key[0]); }

bool IsDigitKey(const Key& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

bool IsOperatorKey(const Key& key) { return IsOneOf(key, {"+", "-", "*", "/", "^", "="}); }

// The operators after which the next key goes straight to the commands; "=" is not one of them.
bool IsArithmeticOperatorKey(const Key& key) { return IsOneOf(key, {"+", "-", "/", "*", "^"}); }

// The keys a key read passes on to the commands: the operators, the letters of the legend, and
// the characters from "*" to "=" (digits and point among them).
bool IsCommandKey(const Key& key) {
  const int code = FirstCode(key);
  return IsOneOf(key, {"=", "^", "A", "S", "R", "C", "X"}) || (code >= 42 && code <= 61);
}

// The characters from "*" to "9" but the comma: operators, point and digits.
bool IsEntryCharacter(const Key& key) {
  const int code = FirstCode(key);
  return key != "," && code >= 42 && code <= 57;
}

// An ordinary key in upper case (an extended key keeps its scan code); Enter stands for "=".
Key ReadCalculatorKey(Console& con) {
  Key key = con.WaitForKey();
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  if (FirstCode(key) == kEnterChar) key = "=";
  return key;
}

// A recalled memory in exponent form ("-9.9999998D+15") takes further digits behind its
// exponent, so an entry can name a number far beyond the double range. Such a text is found
// before it is read: its mantissa and its exponent are each small enough to read on their own.
bool NamesNumberBeyondRange(const std::string& entryText) {
  const std::size_t marker = entryText.find('D');
  if (marker == std::string::npos) return false;
  const long double mantissa = std::fabs(LeadingNumberValue(std::string_view(entryText).substr(0, marker)));
  const long double exponent = LeadingNumberValue(std::string_view(entryText).substr(marker + 1));
  return mantissa * std::pow(10.0L, exponent) > std::numeric_limits<double>::max();
}

class PopUpCalculator {
 public:
  explicit PopUpCalculator(Console& con) : con_(con) {}

  void run() {
    for (Step step = Step::SetUp; step != Step::Leave;) step = perform(step);
  }

 private:
  Step perform(Step step) {
    switch (step) {
      case Step::SetUp:
        return setUp();
      case Step::NewEntry:
        return newEntry();
      case Step::Prompt:
        return prompt();
      case Step::EntryPrompt:
        return entryPrompt();
      case Step::PowerPrompt:
        return powerPrompt();
      case Step::KeyRead:
        return keyRead();
      case Step::NotAnOperator:
        return notAnOperator();
      case Step::Commands:
        return commands();
      case Step::MemoryKeys:
        return memoryKeys();
      case Step::Operators:
        return operators();
      case Step::ShowEntry:
        return showEntry();
      case Step::Evaluate:
        return evaluate();
      case Step::ShowResult:
        return showResult();
      case Step::ExceedsCapacity:
        return exceedsCapacity();
      case Step::DivisionByZero:
        return divisionByZero();
      case Step::Leave:
        break;
    }
    return Step::Leave;
  }

  void useNormalColors() { UseStyleWithBorder(con_, kProgramScreen); }

  // The frame: the title and the result under double rules, the keys, a rule above the prompt.
  void drawScreen() {
    WriteAt(con_, 5, kFrameLeft, BoxTop(kSingleBox, kFrameInside));
    for (int row : {6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19}) {
      WriteAt(con_, row, kFrameLeft, BoxSides(kSingleBox, kFrameInside));
    }
    for (int row : {7, 9}) WriteAt(con_, row, kFrameLeft, BoxDoubleRule(kFrameInside));
    WriteAt(con_, 18, kFrameLeft, BoxMiddle(kSingleBox, kFrameInside));
    WriteAt(con_, 20, kFrameLeft, BoxBottom(kSingleBox, kFrameInside));
    WriteTexts(con_, {
                         {6, 36, "CALCULATOR"},
                         {8, 27, "RESULT"},
                         {10, 27, "E (MC)     [7]   [8]   [9]"},
                         {11, 27, "R (MR)     [4]   [5]   [6]"},
                         {12, 28, "          [1]   [2]   [3]"},
                         {13, 27, "MEMORY     [0]   [.]   [=]"},
                         {15, 27, "S (M-)     [+]   [-]   [*]"},
                         {16, 27, "A (M+)     [/]   [^]   [C]"},
                         {17, 50, "[X]"},
                     });
  }

  void emptyTexts() {
    lastKey_.clear();
    entryText_.clear();
    previousOperator_.clear();
    pendingOperator_.clear();
  }

  // What X and a refused total clear; the three prompt flags are kept.
  void clearAll() {
    memory_ = 0;
    total_ = 0;
    entryValue_ = 0;
    operandCount_ = 0;
    emptyTexts();
  }

  // False when the entry text names a number no double holds.
  bool readEntryValue() {
    if (NamesNumberBeyondRange(entryText_)) return false;
    entryValue_ = LeadingNumberValue(entryText_);
    return true;
  }

  Step setUp() {
    useNormalColors();
    con_.ClearScreen();
    emptyTexts();
    drawScreen();
    return Step::NewEntry;
  }

  Step newEntry() {
    entryKeystrokes_ = 1;
    return Step::Prompt;
  }

  Step prompt() {
    WriteAt(con_, 24, 30, " C - CLEAR   X - EXIT ", kFieldStyle);
    useNormalColors();
    return powerPrompt_ ? Step::PowerPrompt : Step::EntryPrompt;
  }

  Step entryPrompt() {
    WriteAt(con_, kPromptRow, kPromptColumn, "MAKE AN ENTRY   ");
    if (lastKey_ == "=") {
      operatorPrompt_ = true;
      WriteAt(con_, kPromptRow, kPromptColumn, "WHAT OPERATOR?");
    }
    return Step::PowerPrompt;
  }

  Step powerPrompt() {
    if (lastKey_ == "^") {
      powerPrompt_ = true;
      WriteAt(con_, kPromptRow, kPromptColumn, "TO WHAT POWER?");
    }
    return Step::KeyRead;
  }

  Step keyRead() {
    lastKey_ = ReadCalculatorKey(con_);
    if (lastKey_ == "E") return eraseMemory();
    WriteAt(con_, kMessageRow, 9, Rule(' ', kMessageWidth));
    if (lastKey_ == "R") {
      if (!entryText_.empty()) return Step::NotAnOperator;
      if (pendingOperator_ == "/" && memory_ == 0) return Step::DivisionByZero;
      if (operatorPrompt_) return Step::NotAnOperator;
    }
    operatorPrompt_ = false;
    // Right after an operator every key goes to the commands, which sort out the rest.
    if (afterOperator_) {
      afterOperator_ = false;
      return Step::Commands;
    }
    if (entryText_.size() == kEntryLimit && IsDigitKey(lastKey_)) return tooManyDigits();
    if (IsCommandKey(lastKey_)) return Step::Commands;
    con_.Beep();
    return Step::KeyRead;
  }

  // The digits typed so far stay in the entry.
  Step eraseMemory() {
    lastKey_.clear();
    memory_ = 0;
    WriteAt(con_, kMessageRow, 30, "     MEMORY ERASED     ");
    con_.WaitSeconds(1);
    return Step::NewEntry;
  }

  // Written where the blanked message row left the cursor, at the start of the row below it.
  Step tooManyDigits() {
    con_.Beep();
    con_.PrintText("TOO MANY DIGITS");
    con_.WaitSeconds(2);
    return Step::SetUp;
  }

  Step notAnOperator() {
    con_.Beep();
    WriteAt(con_, kMessageRow, 20, "'R' IS NOT AN OPERATOR - PRESS AN OPERATOR");
    return Step::KeyRead;
  }

  Step commands() {
    if (lastKey_ == "X") {
      clearAll();
      con_.ClearScreen();
      con_.TrapOn(kTrapF1);
      return Step::Leave;
    }
    if (lastKey_ == "C") {
      total_ = 0;
      entryValue_ = 0;
      operandCount_ = 0;
      emptyTexts();
      return Step::SetUp;
    }
    if (IsOneOf(lastKey_, {"^", "=", "."})) return Step::Operators;
    if (IsOneOf(lastKey_, {"A", "S", "R"})) return Step::MemoryKeys;
    if (!IsEntryCharacter(lastKey_)) {
      con_.Beep();
      return Step::EntryPrompt;
    }
    return Step::MemoryKeys;
  }

  // A and S with a number typed also act as + and -.
  Step memoryKeys() {
    if (lastKey_ == "A") {
      if (entryValue_ != 0) {
        lastKey_ = "+";
        memory_ += entryValue_;
      } else {
        memory_ += total_;
      }
    }
    if (lastKey_ == "S") {
      if (entryValue_ != 0) {
        lastKey_ = "-";
        memory_ -= entryValue_;
      } else {
        memory_ -= total_;
      }
    }
    // A memory grown beyond the double range is refused like a total beyond the capacity.
    if (!std::isfinite(memory_)) return Step::ExceedsCapacity;
    if (lastKey_ == "R") {
      entryText_ = NumberText(memory_);
      return Step::ShowEntry;
    }
    return Step::Operators;
  }

  Step operators() {
    if (IsOperatorKey(lastKey_)) {
      previousOperator_ = pendingOperator_;
      pendingOperator_ = lastKey_;
      return Step::Evaluate;
    }
    // A or S with no number typed: the memory took the total, which is shown again.
    if (IsOneOf(lastKey_, {"A", "S"})) {
      WriteAt(con_, kPromptRow, kEntryColumn, kBlankEntry);
      if (!readEntryValue()) return Step::ExceedsCapacity;
      entryText_.clear();
      return Step::ShowResult;
    }
    entryText_ += lastKey_;
    return Step::ShowEntry;
  }

  // After a point the value shown is still the one before it.
  Step showEntry() {
    con_.MoveCursor(kPromptRow, kEntryColumn);
    if (lastKey_ != ".") {
      if (!readEntryValue()) return Step::ExceedsCapacity;
      if (pendingOperator_ == "/" && entryValue_ == 0) return Step::DivisionByZero;
    }
    con_.PrintNumber(entryValue_);
    ++entryKeystrokes_;
    return entryKeystrokes_ <= kKeystrokeLimit ? Step::Prompt : Step::Evaluate;
  }

  Step evaluate() {
    if (!readEntryValue()) return Step::ExceedsCapacity;
    entryText_.clear();
    powerPrompt_ = false;
    if (IsArithmeticOperatorKey(lastKey_)) afterOperator_ = true;
    WriteAt(con_, kPromptRow, kEntryColumn, kBlankEntry);
    ++operandCount_;
    if (operandCount_ == 1) {
      total_ = entryValue_;
      return Step::ShowResult;
    }
    return applyPreviousOperator();
  }

  // Each operator key applies the operator typed before it; "=" and no operator at all leave
  // the total as it is.
  Step applyPreviousOperator() {
    switch (previousOperator_.empty() ? '\0' : previousOperator_[0]) {
      case '+':
        total_ += entryValue_;
        break;
      case '-':
        total_ -= entryValue_;
        break;
      case '*':
        total_ *= entryValue_;
        break;
      case '/':
        if (entryValue_ == 0) return Step::DivisionByZero;
        total_ /= entryValue_;
        break;
      case '^':
        // Zero to a negative power is one divided by zero.
        if (total_ == 0 && entryValue_ < 0) return Step::DivisionByZero;
        total_ = std::pow(total_, entryValue_);
        break;
      default:
        break;
    }
    entryValue_ = 0;
    return Step::ShowResult;
  }

  // Negative totals are not measured against the capacity; the picture shows a large one in its
  // overflow form. A total that is no finite number (a negative base to a fractional power, a
  // result beyond the double range) is refused like one above the capacity.
  Step showResult() {
    con_.MoveCursor(kResultRow, kResultColumn);
    if (!std::isfinite(total_) || total_ > kCapacity) return Step::ExceedsCapacity;
    con_.PrintText(FormatPicture(total_, kResultPicture));
    return Step::NewEntry;
  }

  Step exceedsCapacity() {
    con_.Beep();
    WriteAt(con_, 17, 1, "EXCEEDS CAPACITY");
    WriteAt(con_, 18, 1, "PRESS ANY KEY TO CLEAR");
    con_.WaitForKey();
    clearAll();
    con_.ClearScreen();
    return Step::SetUp;
  }

  // The line typed is not used; the key C then clears the calculator but for the memory.
  Step divisionByZero() {
    con_.Beep();
    con_.MoveCursor(kMessageRow, 25);
    lastKey_ = "C";
    std::string ignored;
    con_.PromptedInput("DIVISION BY ZERO - PRESS ENTER", true, ignored);
    return Step::Commands;
  }

  Console& con_;
  double memory_ = 0;
  double total_ = 0;
  double entryValue_ = 0;
  std::string entryText_;
  int operandCount_ = 0;          // evaluations since the last clear
  std::string previousOperator_;  // the operator the next evaluation applies
  std::string pendingOperator_;   // the operator key pressed last
  Key lastKey_;
  bool powerPrompt_ = false;     // "TO WHAT POWER?" stands
  bool operatorPrompt_ = false;  // "=" has just been evaluated
  bool afterOperator_ = false;   // one of + - * / ^ has just been evaluated
  int entryKeystrokes_ = 1;
};

}  // namespace

void ShowCalculatorHint(Console& con, int row, int column) { WriteHint(con, row, column, " CALCULATOR - F7 "); }

void Calculator(Session& s) {
  s.con.ResetScrollRegion();
  s.con.TrapOff(kTrapF1);
  PopUpCalculator(s.con).run();
}

}  // namespace supl
