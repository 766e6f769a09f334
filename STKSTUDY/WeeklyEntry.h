#pragma once
// The weekly entry for several stocks: one price for every ticker of the list, on the date in CDD,
// one ticker per restart, the position in the list kept in COUNTER.

namespace supl {

struct Session;

// Entered after the date of data entry method 1, through the restart for the next ticker, and by
// the F1 abort (which only resets COUNTER). Ends in a restart.
void WeeklyEntry(Session& s);

}  // namespace supl
