/*
 * Weeks are matched by calendar week number, not by exact day. The file's weeks enter one list
 * first; each imported close is then appended, put in place of the newest week, or only counted.
 * Sorting by day comes last, so that the cut to kMostWeeks takes the oldest from the front.
 */
#include "STKSTUDY/PriceMerge.h"

#include <algorithm>
#include <set>

namespace supl::stock {

namespace {

struct Merged {
  DatedWeek week;
  bool imported = false;
};

DatedWeek ImportedWeek(const DatedPrice& close) { return {close.day, {StoredDateText(close.day), close.price}}; }

}  // namespace

MergedWeeks MergeWeeks(std::span<const DatedWeek> file, std::span<const DatedPrice> imported, bool replace) {
  if (replace) file = {};
  MergedWeeks result;
  result.counts.read = static_cast<long>(imported.size());
  std::vector<Merged> merged;
  std::set<long> fileWeeks;
  for (const DatedWeek& week : file) {
    // These take indexes 0 to file.size() - 1, which the replacement below relies on; sorting any
    // earlier would break it.
    merged.push_back({week, false});
    fileWeeks.insert(WeekNumber(week.day));
  }
  const long newestWeek = file.empty() ? 0 : WeekNumber(file.back().day);
  for (const DatedPrice& close : imported) {
    const long week = WeekNumber(close.day);
    if (!fileWeeks.contains(week)) {
      merged.push_back({ImportedWeek(close), true});
    } else if (week == newestWeek && close.day > file.back().day) {
      // The week was entered before it ended (an import made on a Tuesday); its close completes it.
      merged[file.size() - 1].week = ImportedWeek(close);
      ++result.counts.completed;
    } else {
      ++result.counts.present;
    }
  }
  std::ranges::stable_sort(merged, {}, [](const Merged& m) { return std::chrono::sys_days(m.week.day); });
  const std::size_t dropped = merged.size() > static_cast<std::size_t>(kMostWeeks) ? merged.size() - kMostWeeks : 0;
  result.counts.rolledOff = static_cast<long>(dropped);
  for (std::size_t i = dropped; i < merged.size(); ++i) {
    // An imported week that was cut counts as rolled off, not as added.
    if (merged[i].imported) ++result.counts.added;
    result.weeks.push_back(std::move(merged[i].week));
  }
  return result;
}

// Week numbers 10, 11 and 14 span 5 with 3 present: 2 gaps. The set counts two entries of one week
// once.
long GapWeeks(std::span<const DatedWeek> weeks) {
  if (weeks.empty()) return 0;
  std::set<long> present;
  for (const DatedWeek& week : weeks) present.insert(WeekNumber(week.day));
  const long spanned = WeekNumber(weeks.back().day) - WeekNumber(weeks.front().day) + 1;
  return spanned - static_cast<long>(present.size());
}

}  // namespace supl::stock
