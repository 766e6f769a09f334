#pragma once
// Stock timer menu choice 2: change the date and price of one week of a stock, or delete one week.

namespace supl {

struct Session;

// Entered with the correction code. Asks the ticker, then change or delete; ends in the stock
// timer menu (or, by F1, the home screen).
void CorrectOrDelete(Session& s);

}  // namespace supl
