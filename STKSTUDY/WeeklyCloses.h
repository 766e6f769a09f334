#pragma once
// A history of daily, weekly or monthly prices reduced to the weekly closes a price file keeps.
#include <vector>

#include "STKSTUDY/PriceDates.h"

namespace supl::stock {

struct DatedPrice {
  CalendarDay day;
  float price = 0;
};

// In date order, one for each calendar week (Monday to Sunday) that has a price: the last price of
// the week, on its own day (a Thursday before a holiday stays a Thursday). Of two prices on the
// same day the one given later counts.
std::vector<DatedPrice> WeeklyCloses(std::vector<DatedPrice> prices);

}  // namespace supl::stock
