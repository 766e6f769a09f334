#pragma once
// Stock timer menu choice 3: a stock's prices adjusted for a split, or a mutual fund's for a
// distribution, in place.
namespace supl {

struct Session;

// Asks the ticker and the adjustment, rewrites the price file and comes back to the menu loop.
void SplitAdjustment(Session& s);

}  // namespace supl
