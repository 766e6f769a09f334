#pragma once
// The program codes that ActiveProgram holds. ActiveProgram stays a single, as the system keeps
// it; the codes are whole numbers and compare exactly. Only the codes that cross a restart are
// codes: a path taken within one run is an entry point of its own (the correction's date entry, the
// end of an aborted weekly pass).

namespace supl::code {

inline constexpr float kNothingPending = 0;
inline constexpr float kRestartStockTimer = 20;  // restart at entry point 1
inline constexpr float kStartStockTimer = 21;    // entry point 1: the dispatch starts the stock timer
inline constexpr float kNextTicker = 25;         // restart at entry point 2
inline constexpr float kStartWeeklyEntry = 26;   // entry point 2: the dispatch starts the weekly entry
inline constexpr float kNextWeek = 31;           // restart at entry point 3, and what it dispatches

}  // namespace supl::code
