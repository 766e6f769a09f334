/*
 * Reads dates as files write them, settles the order of day and month, and writes dates back as
 * text or as a week number. ReadDate gives either a complete day or the two raw numbers before a
 * year. For the latter a caller asks OrderOfDate about the file's dates, settles on one order and
 * passes it to DayOf. Days read from text are built in Complete, which lets through only real days
 * of the calendar. The functions share no state.
 */
#include "STKSTUDY/PriceDates.h"

#include <array>
#include <cstdio>
#include <vector>

#include "console/base/FixedText.h"

namespace supl::stock {

namespace {

using namespace std::chrono;

// Both the split of two-digit years in YearOf and the hundred years of StorableYear start here;
// they must agree for a stored year to read back as itself.
constexpr int kFirstStoredYear = 1969;  // two-digit years 69 to 99 are 19xx, 00 to 68 are 20xx
constexpr long kDaysPerWeek = 7;
// 1970-01-01, day 0 of the system clock, was a Thursday: three days after a Monday.
constexpr long kDaysFromMonday = 3;

constexpr std::array<std::string_view, 12> kMonthNames = {"january",   "february", "march",    "april",
                                                          "may",       "june",     "july",     "august",
                                                          "september", "october",  "november", "december"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Empty text is no number, so a text that passes can go to Number.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool AllLetters(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

// Checks nothing: the callers pass digits only, four at most, so the value can't overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// 1 to 12 for a month's name or its first three letters or more ("Jan", "Sept", "January").
int MonthNamed(std::string_view word) {
  // Two letters could fit several months ("Ma"); from three on, no two names agree, so the first
  // match is the only one.
  if (word.size() < 3) return 0;
  for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
    const std::string_view name = kMonthNames[m];
    // Also keeps name[i] in range below.
    if (word.size() > name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) same = LowerCase(word[i]) == name[i];
    if (same) return static_cast<int>(m) + 1;
  }
  return 0;
}

// A year of 2 or 4 digits; 0 for anything else.
int YearOf(std::string_view digits) {
  if (!AllDigits(digits)) return 0;
  if (digits.size() == 4) return Number(digits);
  if (digits.size() != 2) return 0;
  const int twoDigits = Number(digits);
  // "69" gives 1969 and "68" gives 2068.
  return twoDigits >= kFirstStoredYear % 100 ? 1900 + twoDigits : 2000 + twoDigits;
}

bool DayOrMonthDigits(std::string_view text) { return AllDigits(text) && text.size() <= 2; }

// The gate for day, month and year numbers. A month of 0, MonthNamed's answer to an unknown word,
// fails ok() as February 30 does. Year 0 needs its own test because chrono accepts it, while here
// it means no year.
DateReading Complete(int year, int month, int day) {
  const CalendarDay date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                         std::chrono::day{static_cast<unsigned>(day)}};
  if (year == 0 || !date.ok()) return {};
  return {DateReading::Kind::Complete, date, 0, 0, 0};
}

// The date without a time of day after it.
std::string_view WithoutTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return text;
  // Searches backward from the first colon, so in "2024-01-05 16:00" it finds the blank before 16
  // and not an earlier one in the date.
  const std::size_t cut = text.find_last_of(" T", colon);
  return cut == std::string_view::npos ? text : text.substr(0, cut);
}

std::vector<std::string_view> DateParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is closed too. Separators in a row give no
  // empty part: "January 5, 2024" has three parts. The parts are views into the text.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && std::string_view("-/. ,").find(text[i]) == std::string_view::npos) continue;
    if (i > start) parts.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

}  // namespace

DateReading ReadDate(std::string_view text) {
  text = Trimmed(WithoutTime(Trimmed(text)));
  // Eight digits have no separators to split at, so they are taken by position: "20240105" is
  // 2024, 01, 05.
  if (text.size() == 8 && AllDigits(text)) {
    return Complete(Number(text.substr(0, 4)), Number(text.substr(4, 2)), Number(text.substr(6, 2)));
  }
  const std::vector<std::string_view> parts = DateParts(text);
  if (parts.size() != 3) return {};
  const std::string_view a = parts[0], b = parts[1], c = parts[2];
  // Only a four-digit number counts as a year in front; "24-01-05" goes on to be read with 05 as
  // its year.
  if (a.size() == 4 && AllDigits(a) && DayOrMonthDigits(b) && DayOrMonthDigits(c)) {
    return Complete(Number(a), Number(b), Number(c));
  }
  const int year = YearOf(c);
  if (year == 0) return {};
  if (DayOrMonthDigits(a) && AllLetters(b)) return Complete(year, MonthNamed(b), Number(a));
  if (AllLetters(a) && DayOrMonthDigits(b)) return Complete(year, MonthNamed(a), Number(b));
  if (DayOrMonthDigits(a) && DayOrMonthDigits(b)) {
    // The numbers are not checked here: 13/13/2024 is returned as read and fails only in DayOf.
    return {DateReading::Kind::NumbersBeforeYear, {}, Number(a), Number(b), year};
  }
  return {};
}

// What one date says about the order: 25/12 is day first, 12/25 month first, and 5/1 leaves it
// open. A complete date says nothing.
DayOrder OrderOfDate(const DateReading& date) {
  if (date.kind != DateReading::Kind::NumbersBeforeYear) return DayOrder::Open;
  if (date.first > 12) return DayOrder::DayFirst;
  if (date.second > 12) return DayOrder::MonthFirst;
  return DayOrder::Open;
}

std::optional<CalendarDay> DayOf(const DateReading& date, DayOrder order) {
  if (date.kind == DateReading::Kind::Complete) return date.day;
  if (date.kind == DateReading::Kind::Unreadable) return std::nullopt;
  // Where both orders give the same day the order does not matter.
  if (order == DayOrder::Open && date.first != date.second) return std::nullopt;
  // An open order gets here only with equal numbers, where reading month first does no harm.
  const bool dayFirst = order == DayOrder::DayFirst;
  // The order may not suit this date: 04/31/2024 month first is April 31, which Complete turns
  // down.
  const DateReading day = Complete(date.year, dayFirst ? date.second : date.first, dayFirst ? date.first : date.second);
  if (day.kind != DateReading::Kind::Complete) return std::nullopt;
  return day.day;
}

std::optional<DayOrder> DayOrderNamed(std::string_view format) {
  // Only the first "d" and the first "m" count, so repeated letters and other characters don't
  // matter: "dd.mm.yyyy" has them at 0 and 3.
  std::size_t dayAt = std::string_view::npos, monthAt = std::string_view::npos;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = LowerCase(format[i]);
    if (c == 'd' && dayAt == std::string_view::npos) dayAt = i;
    if (c == 'm' && monthAt == std::string_view::npos) monthAt = i;
  }
  if (dayAt == std::string_view::npos || monthAt == std::string_view::npos) return std::nullopt;
  return dayAt < monthAt ? DayOrder::DayFirst : DayOrder::MonthFirst;
}

bool StorableYear(const CalendarDay& day) {
  const int year = static_cast<int>(day.year());
  return year >= kFirstStoredYear && year < kFirstStoredYear + 100;
}

// The century is lost, so only a day that passes StorableYear reads back the same: 2024 is written
// as 24, and so would 1924 be.
std::string StoredDateText(const CalendarDay& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%02d", static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()), static_cast<int>(day.year()) % 100);
  return text;
}

std::optional<CalendarDay> ReadStoredDate(std::string_view text) {
  // The length is tested first, which makes the positions 2 and 5 valid. Unlike ReadDate this
  // takes no shorter form: "1/5/24" is empty.
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return std::nullopt;
  const std::string_view month = text.substr(0, 2), day = text.substr(3, 2), year = text.substr(6, 2);
  if (!AllDigits(month) || !AllDigits(day) || !AllDigits(year)) return std::nullopt;
  const DateReading date = Complete(YearOf(year), Number(month), Number(day));
  if (date.kind != DateReading::Kind::Complete) return std::nullopt;
  return date.day;
}

std::string IsoDateText(const CalendarDay& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

// Shifting by three days puts the multiples of seven on Mondays. Thursday 1970-01-01 is 0 + 3 = 3,
// week 0; Monday 1970-01-05 is 4 + 3 = 7, week 1.
long WeekNumber(const CalendarDay& day) {
  const long days = static_cast<long>(sys_days(day).time_since_epoch().count()) + kDaysFromMonday;
  // Floor division: the days before the first Monday belong to week -1 and before.
  return days >= 0 ? days / kDaysPerWeek : -((-days + kDaysPerWeek - 1) / kDaysPerWeek);
}

}  // namespace supl::stock
