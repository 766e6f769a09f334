#pragma once
// Stock timer menu choice 7: a stock taken out of the analysis, its price file deleted and its
// ticker taken out of the list.

namespace supl {

struct Session;

// Asks the ticker, erases the stock and restarts into the stock timer menu.
[[noreturn]] void EraseStock(Session& s);

}  // namespace supl
