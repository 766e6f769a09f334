#pragma once
// A price file's weeks and imported weekly closes made one history: in date order, one week per
// calendar week the import brings, and no more than the newest 104 weeks that typed entries keep.
#include <span>
#include <vector>

#include "STKSTUDY/PriceDates.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/WeeklyCloses.h"

namespace supl::stock {

// A week of a price file with the day its date reads as.
struct DatedWeek {
  CalendarDay day;
  PriceRecord record;
};

struct MergeCounts {
  long read = 0;       // weekly closes imported
  long added = 0;      // of them, the weeks new to the file that it now holds
  long present = 0;    // of them, weeks the file already had and keeps as they are
  long completed = 0;  // the file's newest week replaced by a later close of the same week
  long rolledOff = 0;  // weeks, the file's or imported, older than the newest 104
};

struct MergedWeeks {
  std::vector<DatedWeek> weeks;
  MergeCounts counts;
};

// The file's weeks (their dates rising) and the imported closes (in date order, one a week). A week
// of the file is kept where the import has the same calendar week, except the file's newest week,
// which a later close of that week replaces. `replace`: the import alone.
MergedWeeks MergeWeeks(std::span<const DatedWeek> file, std::span<const DatedPrice> imported, bool replace);

// The calendar weeks between the first and the last week that have no week in the file.
long GapWeeks(std::span<const DatedWeek> weeks);

}  // namespace supl::stock
