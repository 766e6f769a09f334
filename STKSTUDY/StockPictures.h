#pragma once
// The numeric pictures of the stock programs.
#include <string_view>

namespace supl::stock {

inline constexpr std::string_view kPricePicture = "####.###";      // prices and averages
inline constexpr std::string_view kWeeklyRatePicture = "###.###";  // the weekly growth rate
inline constexpr std::string_view kAnnualRatePicture = "####.#";   // the annualized growth rate
inline constexpr std::string_view kChartPercentPicture = "###.#";  // the chart's two percentages

}  // namespace supl::stock
