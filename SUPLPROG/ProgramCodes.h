#pragma once
// The program codes that ActiveProgram holds. ActiveProgram stays a single, as the system keeps
// it; the codes are whole numbers and compare exactly.

namespace supl::code {

inline constexpr float kNothingPending = 0;
inline constexpr float kRestartStockTimer = 20;   // restart at entry point 1
inline constexpr float kStartStockTimer = 21;     // entry point 1: the dispatch starts the stock timer
inline constexpr float kNextTicker = 25;          // restart at entry point 2
inline constexpr float kStartWeeklyEntry = 26;    // entry point 2: the dispatch starts the weekly entry
inline constexpr float kCorrectingRecord = 30;    // the date entry runs alone for a correction
inline constexpr float kNextWeek = 31;            // restart at entry point 3, and what it dispatches
inline constexpr float kAbortStockProgram = 100;  // F1 in a stock sub-program

}  // namespace supl::code
