#pragma once
// The interest session of programs 2 to 7: a run chosen by its menu key with its prompts answered,
// and the screens it leaves.
#include <initializer_list>
#include <string>
#include <vector>

#include "console/base/Errors.h"
#include "tests/InterestFixture.h"

namespace supl::testing {

// The code a computation raises, or 0 when it raises none.
template <typename Computation>
int ErrorCodeOf(Computation computation) {
  try {
    computation();
  } catch (const BasicError& e) {
    return e.code();
  }
  return 0;
}

// One run of a program: its menu key, the frequency key of the discounting programs, the lines.
struct ProgramRun {
  char menuKey;
  std::string frequencyKey;
  std::vector<std::string> lines;
};

class InterestProgramFixture : public InterestFixture {
 protected:
  // Chooses the program, answers its prompts and runs until the script ends.
  void runProgram(char menuKey, std::initializer_list<std::string> lines) {
    chooseProgram(menuKey);
    answer(lines);
    run();
  }
  // Chooses the program and types its keys and lines.
  void script(const ProgramRun& r) {
    chooseProgram(r.menuKey);
    type(r.frequencyKey);
    for (const std::string& characters : r.lines) line(characters);
  }
  // The text starting at the column of a row, as a whole row reads.
  static std::string at(int column, const std::string& text) { return Spaces(column - 1) + text; }
  bool showsInterestMenu() const {
    for (int r = 1; r <= 24; ++r) {
      if (row(r).find("INTEREST RATE TO COMPOUND TO A GIVEN AMOUNT ---- PRESS 6") != std::string::npos) return true;
    }
    return false;
  }
  // A refused entry of programs 2 and 5: the message on row 2, the menu drawn below it.
  bool showsStartOverMessage() const {
    return row(2) == "ENTRIES MUST BE GREATER THAN ZERO - START OVER" && showsInterestMenu();
  }
  // The closing question at the column, on the row and the next.
  void expectClosingQuestion(int firstRow, int column) const {
    EXPECT_EQ(row(firstRow), at(column, "FOR ANOTHER RUN -------------------- PRESS 1"));
    EXPECT_EQ(row(firstRow + 1), at(column, "FOR THE INTEREST PROGRAM MENU ------ PRESS 2"));
  }
  // The common error handler showed its message for its 2 seconds, and the menu came back.
  void expectUnknownErrorAndMenu() const {
    ASSERT_EQ(terminal.waitsMs, std::vector<long>{2000});
    EXPECT_EQ(textDuringWait(0, 10, 32, 13), "UNKNOWN ERROR");
    EXPECT_TRUE(showsInterestMenu());
  }
  // A label from its column and a picture field from another.
  static std::string amountLine(int labelColumn, const std::string& label, int fieldColumn, const std::string& field) {
    std::string line = at(labelColumn, label);
    line.resize(static_cast<std::size_t>(fieldColumn - 1), ' ');
    return line + field;
  }
  // The whole screen: the rows given, then empty rows.
  void expectRows(const std::vector<std::string>& rows) const {
    for (int r = 1; r <= 24; ++r) {
      EXPECT_EQ(row(r), r <= static_cast<int>(rows.size()) ? rows[r - 1] : "") << "row " << r;
    }
  }
  static std::string doubleRule(int length) {
    std::string rule;
    for (int i = 0; i < length; ++i) rule += "═";
    return rule;
  }
};

}  // namespace supl::testing
