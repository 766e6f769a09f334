#pragma once
// The entry of many weeks of one stock (data entry method 2): one week per restart, the stock in
// SAVESTK, the date of every week also in CDD.

namespace supl {

struct Session;

// The stock header, the date and the price of one week of the stock in SAVESTK; the week is on
// disk before the restart for the next week or into the stock timer menu.
void ManyWeeksEntry(Session& s);

}  // namespace supl
