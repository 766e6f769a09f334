#pragma once
// The weekly entry for several stocks: one price for every ticker of the list, on the date in CDD,
// one ticker per restart, the position in the list kept in COUNTER.

namespace supl {

struct Session;

// Entered after the date of data entry method 1 and through the restart for the next ticker. Ends
// in a restart.
void WeeklyEntry(Session& s);

// The F1 abort of any stock program: the weekly entry's position in COUNTER back to 0 (when this
// program runs the entry programs), then the stock timer menu.
[[noreturn]] void EndAbortedWeeklyPass(Session& s);

}  // namespace supl
