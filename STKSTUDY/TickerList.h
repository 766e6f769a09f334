#pragma once
// The list of the stocks under analysis: adding a ticker (menu key "0") and the list on the screen
// (menu key "8").

namespace supl {

struct Session;

// Asks the ticker and adds it to TKRLIST; a listed one is refused. Returns to the menu loop.
void AddTickerToList(Session& s);
// Every ticker of TKRLIST, eight a row, 72 a page; ends with a restart into the stock timer menu.
[[noreturn]] void ShowTickerList(Session& s);

}  // namespace supl
