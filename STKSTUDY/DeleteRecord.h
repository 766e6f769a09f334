#pragma once
// The deletion of one week of the current stock, asked for from the change-or-delete screen. (The
// entry programs' roll-off of the oldest week is part of their append, in one rewrite.)
#include <vector>

#include "STKSTUDY/StockFiles.h"

namespace supl {

struct Session;

// Asks "DELETE WHAT RECORD NUMBER", removes that week (a number outside the file removes nothing)
// and restarts into the stock timer menu. The week must still be the one of that number in the
// weeks seen when the stock was chosen; one changed or moved meanwhile is refused with a notice.
[[noreturn]] void DeleteRecord(Session& s, const std::vector<stock::PriceRecord>& weeksSeen);

}  // namespace supl
