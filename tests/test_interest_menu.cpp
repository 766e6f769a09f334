// The interest menu and the steps the seven programs share: the entry with its settings, the
// closing question, the return to the menu after a refused entry, the error handler and F1.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/MenuTables.h"
#include "tests/InterestFixture.h"

namespace supl::testing {
namespace {

// Each test queues keys, hands control to a program with run, and reads what is left: the screen
// rows, the session's memory, the beeps and the recorded waits. A run stops when a program waits
// for a key that the script does not hold, so the last screen stays up for the checks. Tests that
// begin with enterInterestPrograms go through the whole set-up and read SETIT. The others hand run
// a function of their own, to try the closing question, the start-over message or the error
// handler alone. Keys and settings must therefore be in place before run is called.
const std::string kAnotherRun = Spaces(16) + "FOR ANOTHER RUN -------------------- PRESS 1";
const std::string kToTheMenu = Spaces(16) + "FOR THE INTEREST PROGRAM MENU ------ PRESS 2";

class InterestMenuTest : public InterestFixture {
 protected:
  // Tests that give run their own function do not pass through enterInterestPrograms, so the menu
  // tables are put into program memory here for a function that ends in a menu.
  InterestMenuTest() { session.mem().menus = BuildMenuTables(session.menuTables); }

  // A program that asks the closing question as programs 2 and 3 do; "1" leads to a program that
  // shows AGAIN and waits.
  std::optional<EndSignal> runClosingQuestion(const ClosingQuestion& question) {
    // The question is captured by value, so the program keeps its own copy. The screen is cleared
    // first, which leaves rows 1 to 4 to what FinishRun writes.
    return run([question](Session& s) {
      s.con.ClearScreen();
      FinishRun(s, question, [](Session& again) {
        again.con.ClearScreen();
        again.con.PrintText("AGAIN");
        again.con.WaitForKey();
      });
    });
  }
  // Rows 1 to 4: what the closing question leaves above itself, and the question.
  void expectTopRows(const std::array<std::string, 4>& rows) const {
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
};

TEST_F(InterestMenuTest, EntryShowsTheMenuInItsColoursWithTheKeysTrapped) {
  enterInterestPrograms();
  run();
  EXPECT_TRUE(interestMenuShown());
  EXPECT_EQ(cell(22, 33).fg, 15);
  EXPECT_EQ(cell(22, 33).bg, 3);
  EXPECT_EQ(ColorNumber(screen().border()), 14);
  for (int key = 1; key <= 10; ++key) EXPECT_EQ(console.keyTraps().state(key), TrapState::On) << "F" << key;
  EXPECT_EQ(session.mem().interest.shared.moneyPicture, "##,###,###.##");
  EXPECT_EQ(session.mem().interest.shared.withdrawalPicture, "###,###.##");
  EXPECT_EQ(session.mem().interest.shared.ratePicture, "###.##");
}

TEST_F(InterestMenuTest, ThePrinterSelectionComesFromRecordOneOfSetit) {
  // The negative selection shows that the sign survives the way from the file to memory.
  for (const std::int16_t selection : {std::int16_t{300}, std::int16_t{-2}, std::int16_t{0}}) {
    writeSettings(selection);
    enterInterestPrograms();
    run();
    EXPECT_EQ(session.mem().interest.shared.printerSelection, selection);
  }
}

TEST_F(InterestMenuTest, NoSetitInTheCurrentDirectoryLeavesAnEmptyOneAndSelectionZero) {
  writeSettings(300);  // in \QUILM, which is not current
  dataRoot.changeDirectory("\\QUILM\\MKT1");
  enterInterestPrograms();
  run();
  EXPECT_TRUE(interestMenuShown());
  EXPECT_EQ(session.mem().interest.shared.printerSelection, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(path("QUILM/MKT1/SETIT")));
  // Looking for the settings creates the file but stores no default record in it.
  EXPECT_EQ(fileBytes("QUILM/MKT1/SETIT"), "");
}

TEST_F(InterestMenuTest, ASetitThatCannotBeOpenedCountsAsSelectionZero) {
  std::filesystem::remove(path("QUILM/SETIT"));
  // A directory under the name SETIT makes the open fail although the name exists, unlike a
  // missing file, which is created.
  std::filesystem::create_directory(path("QUILM/SETIT"));
  enterInterestPrograms();
  run();
  EXPECT_TRUE(interestMenuShown());
  EXPECT_EQ(session.mem().interest.shared.printerSelection, 0);
  // The error handler would beep and wait two seconds, so no beep and no wait show that the failed
  // open never reached it.
  EXPECT_EQ(terminal.beeps, 0);
  EXPECT_TRUE(terminal.waitsMs.empty());
}

TEST_F(InterestMenuTest, ClosingQuestionStandsAtItsColumnAfterItsBlankLines) {
  // Two blank lines put the question on rows 3 and 4, and column 17 leaves 16 blanks before it.
  runClosingQuestion(ClosingQuestion{2, 1, 17, false});
  expectTopRows({"", "", kAnotherRun, kToTheMenu});
}

TEST_F(InterestMenuTest, ClosingQuestionRefusesOtherKeysWithBellAndClearedScreen) {
  type("x");
  pressUp();
  runClosingQuestion(ClosingQuestion{3, 1, 15, false});
  // The letter and the Up key are refused one by one. After a refusal the second number counts, so
  // one blank line stands above the question instead of three.
  EXPECT_EQ(terminal.beeps, 2);
  expectTopRows({"", Spaces(14) + "FOR ANOTHER RUN -------------------- PRESS 1",
                 Spaces(14) + "FOR THE INTEREST PROGRAM MENU ------ PRESS 2", ""});
  // An extended key is held as a NUL and its scan code. The string is built from a list because a
  // NUL would end a plain literal.
  EXPECT_EQ(session.mem().interest.shared.menuChoice, std::string({'\0', '\x48'}));
}

TEST_F(InterestMenuTest, ClosingQuestionWithTryAgainShowsItOnTheClearedScreen) {
  type("9");
  runClosingQuestion(ClosingQuestion{1, 1, 17, true});
  expectTopRows({"TRY AGAIN", "", kAnotherRun, kToTheMenu});
}

TEST_F(InterestMenuTest, OneRunsTheProgramAgain) {
  type("x1");
  runClosingQuestion(ClosingQuestion{});
  EXPECT_EQ(row(1), "AGAIN");
}

TEST_F(InterestMenuTest, TwoGoesThroughTheSetUpWithoutReadingTheSettingsAgain) {
  writeSettings(300);
  // Memory holds 42 while the file holds 300, so a second reading of the settings would show as
  // 300.
  session.mem().interest.shared.printerSelection = 42;
  type("2");
  run([](Session& s) {
    s.con.SetColors(Color::Yellow, Color::LightBlue, Color::LightGrey);
    s.con.ClearScreen();
    s.con.PrintText("LEFT OVER");
    FinishRun(s, ClosingQuestion{}, InterestMenu);
  });
  EXPECT_TRUE(interestMenuShown());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(ColorNumber(screen().border()), 14);
  EXPECT_EQ(cell(1, 1).bg, 1);
  EXPECT_EQ(session.mem().interest.shared.printerSelection, 42);
  EXPECT_EQ(session.mem().interest.shared.moneyPicture, "##,###,###.##");
}

TEST_F(InterestMenuTest, StartOverLeavesItsMessageAboveTheMenu) {
  run(StartOverToMenu);
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "ENTRIES MUST BE GREATER THAN ZERO - START OVER");
  EXPECT_TRUE(interestMenuShown());
}

TEST_F(InterestMenuTest, ErrorHandlerShowsTheMessageForTwoSecondsThenStartsAfresh) {
  struct Case {
    int code;
    int column;
    const char* message;
  };
  for (const Case& c : {Case{25, 29, "PRINTER NOT ON LINE"}, Case{24, 32, "UNKNOWN ERROR"},
                        Case{27, 32, "UNKNOWN ERROR"}, Case{11, 32, "UNKNOWN ERROR"}}) {
    // Waits and beeps are cleared on each pass, so that wait 0 and the single beep belong to the
    // code under test.
    forgetWaits();
    terminal.beeps = 0;
    writeSettings(300);
    // This title must be gone afterwards: the handler starts with fresh memory and reads selection
    // 300 from the file again.
    session.mem().interest.loan.title = "LEFT OVER";
    run([code = c.code](Session& s) {
      s.con.PrintText("SOMETHING ON THE SCREEN");
      InterestErrorHandler(s, code);
    });
    EXPECT_EQ(textDuringWait(0, 10, c.column, static_cast<int>(std::string(c.message).size())), c.message) << c.code;
    EXPECT_EQ(textDuringWait(0, 1, 1, 23), Spaces(23)) << "the screen is cleared first";
    EXPECT_EQ(terminal.beeps, 1);
    EXPECT_EQ(terminal.waitsMs, std::vector<long>{2000});
    EXPECT_TRUE(interestMenuShown());
    EXPECT_EQ(session.mem().interest.shared.printerSelection, 300);
    EXPECT_EQ(session.mem().interest.loan.title, "");
    // Starting afresh has to install the handler again, or the next error would find none.
    ASSERT_TRUE(session.mem().errorHandler);
  }
}

TEST_F(InterestMenuTest, MenuChoiceMLeavesForTheSupplementalMenu) {
  enterInterestPrograms();
  type("M");
  run();
  EXPECT_TRUE(supplementalMenuShown());
  // The handler is removed on leaving, so later errors in the supplemental menu do not end in the
  // interest menu.
  EXPECT_FALSE(session.mem().errorHandler);
}

TEST_F(InterestMenuTest, F1LeavesTheMenuForTheSupplementalMenu) {
  enterInterestPrograms();
  pressF(1);
  run();
  EXPECT_TRUE(supplementalMenuShown());
}

TEST_F(InterestMenuTest, F1AtAProgramPromptLeavesForTheSupplementalMenuAfterEnter) {
  startLoanOnScreen();
  // F1 comes before the typed line, but it acts only once Enter has completed the entry.
  pressF(1);
  line("10000");
  run();
  EXPECT_TRUE(supplementalMenuShown());
}

}  // namespace
}  // namespace supl::testing
