#pragma once
// The entry into the interest rate programs, their menu and the steps the seven programs share.
#include <cstdint>
#include <string>

#include "SUPLPROG/ControlFlow.h"
#include "SUPLPROG/MenuTables.h"

namespace supl {

struct Session;

// The interest rate menu: the seven programs and the way home.
extern const MenuTable kInterestMenu;
// The loan amortization's presentation menu: the schedule on the screen or on paper, or back to
// the interest rate menu.
extern const MenuTable kPresentationMenu;

// Entered from the supplemental menu and by the error handler; never returns.
[[noreturn]] void InterestPrograms(Session& s);
// The menu with its set-up (colours, cleared screen, key handlers): where "2" of the closing
// question leads.
[[noreturn]] void InterestMenuWithSetup(Session& s);
// The menu without set-up: where a refused entry leads.
[[noreturn]] void InterestMenu(Session& s);

// Prints the closing question at the column, waits for one key and returns it.
std::string AskAnotherRun(Session& s, int column);
void PauseForKey(Session& s);
[[noreturn]] void StartOverToMenu(Session& s);

// The common error handler of the seven programs and their menu: the message for the error code,
// then the interest rate programs from their beginning.
[[noreturn]] void InterestErrorHandler(Session& s, int errorCode);

// How a program asks its closing question: blank lines before the first asking and before each
// repeated one, the column, and whether a refused key first shows "TRY AGAIN".
struct ClosingQuestion {
  int blankLinesFirst = 1;
  int blankLinesAgain = 1;
  int column = 17;
  bool tryAgainMessage = false;
};

// Asks the closing question until the key is 1 (the program runs again) or 2 (the menu with
// set-up).
[[noreturn]] void FinishRun(Session& s, const ClosingQuestion& question, Program again);

}  // namespace supl
