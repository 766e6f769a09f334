#pragma once
// The running average of a price file's last W weeks, with the view's listing of the window: its
// pauses, and the last 13 weeks of a 39-week window. The summary report runs it without a
// listing.
#include <span>
#include <string_view>

#include "STKSTUDY/StockFiles.h"

namespace supl::stock {

// A window of this many weeks lists only its last 13 unless all are asked for.
inline constexpr float kThirtyNineWeeks = 39;

// How the view lists a window (the view choice).
inline constexpr float kListWindow = 0;          // all W weeks; of 39 weeks only the last 13
inline constexpr float kListEntireFile = 2;      // the whole file, W = its record count
inline constexpr float kListAllThirtyNine = 26;  // all 39 weeks

// Where the window is listed: the view's screen.
class WindowListing {
 public:
  virtual ~WindowListing() = default;
  // The column headings of a fresh listing.
  virtual void headings() = 0;
  // The window was widened at its front: the listing so far is cleared before it starts again.
  virtual void clear() = 0;
  virtual void week(long recordNumber, const PriceRecord& week) = 0;
  // After every 17 records where the listing pauses.
  virtual void pause() = 0;
};

struct WindowAverage {
  float average = 0;     // the sum of the window's prices divided by W
  float first = 0;       // the price of the window's first week
  float last = 0;        // the price of the newest week
  long firstRecord = 0;  // the number of the window's first week, once widened
};

// The window of the last W weeks (1 <= W <= the number of weeks): the first of them is number
// n - W + 1 rounded to the nearest, halves to the even neighbour. A fractional W that leaves fewer
// than W weeks in the window widens it by one week at its front. The average is always the sum
// divided by W. Error 6 when a price is not a number or the sum goes beyond the range of a single.
WindowAverage RunningAverage(std::span<const PriceRecord> weeks, float weeksToAverage, float viewChoice,
                             WindowListing* listing);

// Where the newest price stands against the average: "ABOVE", "BELOW" or "ON".
std::string_view PriceAgainstAverage(const WindowAverage& window);

}  // namespace supl::stock
