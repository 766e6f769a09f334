#pragma once
// Dates of price histories: the forms that files from brokers, quote sites and ledgers write, the
// MM/DD/YY form a price file stores, and the calendar week (Monday to Sunday) a date falls in.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace supl::stock {

using CalendarDay = std::chrono::year_month_day;

// Which of two numbers before the year is the day: 01/05/2024 is January 5 month first, 1 May day
// first.
enum class DayOrder { Open, MonthFirst, DayFirst };

// A date as a file writes it. The forms with the year first or the month in letters read alone;
// those of two numbers before the year (01/05/2024, 05.01.2024, 1-5-24) need the order of the
// file, which the numbers of all its dates decide together.
struct DateReading {
  enum class Kind { Unreadable, Complete, NumbersBeforeYear } kind = Kind::Unreadable;
  CalendarDay day{};  // Complete
  int first = 0;      // NumbersBeforeYear: the two numbers as written, and the year
  int second = 0;
  int year = 0;
};

// ISO 2024-01-05, 2024/01/05, 20240105; 05-Jan-24, 5-Jan-2024; Jan 5 2024, January 5, 2024; and
// 01/05/2024, 05/01/2024, 05.01.2024 (also with "-" and two-digit years). A time after the date
// ("2024-01-05 16:00:00", "2024-01-05T16:00") is ignored. Two-digit years 00-68 are 20xx, 69-99
// 19xx.
DateReading ReadDate(std::string_view text);

// The order the numbers of a file's dates call for: DayFirst once a first number is over 12,
// MonthFirst once a second one is; Open while neither is.
DayOrder OrderOfDate(const DateReading& date);

// The day a reading stands for in the given order (ignored for a complete reading); empty when
// there is none such (13/13/2024, February 30), or the order is open and the two numbers differ.
std::optional<CalendarDay> DayOf(const DateReading& date, DayOrder order);

// The order a --date-format names: its "D" and "M" in the order they stand ("DMY", "dd.mm.yyyy",
// "MM/DD/YY"); empty for a text that names neither order.
std::optional<DayOrder> DayOrderNamed(std::string_view format);

// The years a price file's date can hold: its two digits read back as 1969 to 2068.
bool StorableYear(const CalendarDay& day);
// The eight characters MM/DD/YY of a price file.
std::string StoredDateText(const CalendarDay& day);
// A price file's date read as MM/DD/YY (two digits each, a real day of the calendar); empty when
// it does not read so.
std::optional<CalendarDay> ReadStoredDate(std::string_view text);
// 2024-01-05.
std::string IsoDateText(const CalendarDay& day);

// The calendar week of a day, counted in weeks from a Monday: two days are in the same week (Monday
// to Sunday) when their numbers are equal, and consecutive weeks have consecutive numbers.
long WeekNumber(const CalendarDay& day);

}  // namespace supl::stock
