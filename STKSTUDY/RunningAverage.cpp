#include "STKSTUDY/RunningAverage.h"

#include <algorithm>
#include <cmath>

#include "console/numbers/Arithmetic.h"

namespace supl::stock {

namespace {

// Of a 39-week window the view shows records n - 12 ... n.
constexpr long kLastThirteenBack = 12;
// The listing pauses once this many records have been listed since the last pause.
constexpr long kRecordsPerPage = 17;

// n - (W - offset) rounded to the nearest, halves to the even neighbour; never before record 1.
long WindowStart(long n, float weeksToAverage, float offset) {
  const long double start = std::nearbyint(static_cast<long double>(n) - (weeksToAverage - offset));
  return static_cast<long>(std::max(1.0L, start));
}

bool ListsRecord(float viewChoice, float weeksToAverage, long recordNumber, long n) {
  return !(viewChoice == kListWindow && weeksToAverage == kThirtyNineWeeks && recordNumber < n - kLastThirteenBack);
}

bool PausesListing(float viewChoice, float weeksToAverage) {
  return viewChoice != kListWindow || weeksToAverage < kThirtyNineWeeks;
}

}  // namespace

WindowAverage RunningAverage(std::span<const PriceRecord> weeks, float weeksToAverage, float viewChoice,
                             WindowListing* listing) {
  const long n = static_cast<long>(weeks.size());
  const bool pauses = PausesListing(viewChoice, weeksToAverage);
  float offset = 1;
  for (;;) {
    WindowAverage result;
    float sum = 0;
    long counted = 0;
    long listedSincePause = 0;
    if (listing) listing->headings();
    const long start = WindowStart(n, weeksToAverage, offset);
    result.firstRecord = start;
    for (long r = start; r <= n; ++r) {
      const PriceRecord& week = weeks[static_cast<std::size_t>(r - 1)];
      ++counted;
      result.last = week.price;
      if (r == start) result.first = week.price;
      sum = Store(static_cast<long double>(sum) + week.price);
      result.average = Store(Divide(sum, weeksToAverage));
      if (!listing) continue;
      if (ListsRecord(viewChoice, weeksToAverage, r, n)) listing->week(r, week);
      if (pauses && ++listedSincePause == kRecordsPerPage) {
        listedSincePause = 0;
        listing->pause();
      }
    }
    // Only a fractional W leaves fewer weeks than W; the window then takes one more week.
    const bool complete = static_cast<long double>(counted) >= weeksToAverage;
    if (viewChoice == kListEntireFile || complete || start == 1) return result;
    offset -= 1;
    if (listing) listing->clear();
  }
}

std::string_view PriceAgainstAverage(const WindowAverage& window) {
  if (window.last > window.average) return "ABOVE";
  if (window.last < window.average) return "BELOW";
  return "ON";
}

}  // namespace supl::stock
