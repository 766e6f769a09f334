#pragma once
// Stock timer menu choice 4: the last weeks of a stock with their running average, where the
// newest price stands against it, and from there the growth rates over the same weeks.

namespace supl {

struct Session;

// From the ticker prompt; comes back to the menu loop or restarts into the stock timer menu.
void ViewStock(Session& s);

}  // namespace supl
