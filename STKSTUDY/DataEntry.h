#pragma once
// Stock timer menu choice 1: the 104-week notice and the data entry method menu, leading to the
// weekly entry of several stocks (method 1) or the entry of many weeks of one stock (method 2).
// The same program asks the date alone for the change of a record.

#include "SUPLPROG/MenuTables.h"

namespace supl {

struct Session;

// The data entry method menu: one week of several stocks, many weeks of one stock, or back to the
// stock timer menu.
extern const MenuTable kEntryMethodMenu;

// With code 0 from the stock timer menu: the method menu. With the next-week code: the next week
// of the stock in SAVESTK.
void DataEntry(Session& s);

// The date of a record's change: the data entry's date entry alone, under its error handler, then
// it returns.
void EnterCorrectionDate(Session& s);

}  // namespace supl
