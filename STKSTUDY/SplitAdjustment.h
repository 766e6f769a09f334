#pragma once
// Stock timer menu choice 3: a stock's prices adjusted for a split, or a mutual fund's for a
// distribution, in place.
#include <vector>

#include "STKSTUDY/StockFiles.h"

namespace supl {

struct Session;

// Asks the ticker and the adjustment, rewrites the price file and comes back to the menu loop.
void SplitAdjustment(Session& s);

namespace stock {

// Every price times old / new shares, as singles and unrounded.
std::vector<PriceRecord> SplitPrices(std::vector<PriceRecord> weeks, float newShares, float oldShares);
// Every price but the newest, which the fund has already adjusted, less the distribution.
std::vector<PriceRecord> DistributedPrices(std::vector<PriceRecord> weeks, float distribution);

}  // namespace stock

}  // namespace supl
