#pragma once
// The numeric pictures of the stock programs.
#include <string_view>

namespace supl::stock {

inline constexpr std::string_view kPricePicture = "####.###";      // prices and averages
inline constexpr std::string_view kWeeklyRatePicture = "###.###";  // the weekly growth rate
inline constexpr std::string_view kAnnualRatePicture = "####.#";   // the annualized growth rate

}  // namespace supl::stock
