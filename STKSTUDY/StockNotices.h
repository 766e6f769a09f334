#pragma once
// Notices the stock programs share.
#include <string_view>

namespace supl {

struct Session;

// A stock whose price file is missing or empty: "FILE DOES NOT EXIST OR HAS NO DATA", Enter, and
// back to the stock timer menu through a restart.
[[noreturn]] void NoDataToStockTimerMenu(Session& s);

// A number of weeks below 1 leaves no window of weeks to average.
inline constexpr std::string_view kTooFewWeeksNotice = "THE NUMBER OF WEEKS MUST BE 1 OR MORE";

}  // namespace supl
