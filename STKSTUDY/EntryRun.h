#pragma once
// The entry programs (weekly entry of several stocks, entry of many weeks, the change of a record)
// share COUNTER, CDD and SAVESTK, so only one program at a time runs them on a data directory: the
// one that holds the entry run's lock, from the program's start until the stock timer menu or the
// home screen comes back.

namespace supl {

struct Session;

// Whether this program runs the entry programs: it already holds the lock, or takes it now.
bool HoldsEntryRun(Session& s);
// The start of an entry program: while another program runs one, "DATA ENTRY IS RUNNING IN
// ANOTHER PROGRAM" and the stock timer menu.
void StartEntryRun(Session& s);
// The entry run is over (the stock timer menu or the home screen is shown).
void EndEntryRun(Session& s);

}  // namespace supl
