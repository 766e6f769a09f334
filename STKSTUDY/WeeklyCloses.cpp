#include "STKSTUDY/WeeklyCloses.h"

#include <algorithm>

namespace supl::stock {

std::vector<DatedPrice> WeeklyCloses(std::vector<DatedPrice> prices) {
  // Rows may come newest first; a stable sort keeps the order given among prices of one day.
  std::ranges::stable_sort(prices, {}, [](const DatedPrice& price) { return std::chrono::sys_days(price.day); });
  std::vector<DatedPrice> closes;
  for (const DatedPrice& price : prices) {
    if (!closes.empty() && WeekNumber(closes.back().day) == WeekNumber(price.day)) {
      closes.back() = price;
    } else {
      closes.push_back(price);
    }
  }
  return closes;
}

}  // namespace supl::stock
