#pragma once
// The deletion of one week of the current stock: asked for from the change-or-delete screen, or,
// with the roll-off code, record 1 without asking after an append that passed 104 weeks.

namespace supl {

struct Session;

// With the roll-off code: writes the week being entered (s.mem().stock's date and price) after the
// last and removes record 1 of the stock's file in one rewrite, sets the code to 0 and returns. Otherwise asks "DELETE
// WHAT RECORD NUMBER", removes that week (a number outside the file removes nothing) and restarts into the stock timer
// menu.
void DeleteRecord(Session& s);

}  // namespace supl
