#pragma once
// The date of a week as the user types it: for the weekly entry, the entry of many weeks and the
// change of a record.
#include <optional>
#include <string>
#include <string_view>

namespace supl {

struct Session;

// The date as it is stored: 8 characters with "/" in positions 3 and 6 are taken as typed; 6
// digits get a "/" after the second and the fourth. Anything else is no date.
std::optional<std::string> AcceptedDate(std::string_view typed);

// Asks the date below " ENTER THE DATE " until it is accepted; a refused date shows "INPUT ERROR"
// and asks again on a cleared screen. The date is then in s.mem().stock.date and in CDD.
void EnterDate(Session& s);

}  // namespace supl
