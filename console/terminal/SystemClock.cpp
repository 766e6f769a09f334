/*
 * Reads the local calendar date from the system and formats dates as fixed-width text.
 */
#include <cstdio>
#include <ctime>

#include "console/terminal/Terminal.h"

namespace supl {

CalendarDate SystemClock::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const CalendarDate& date) {
  char text[16];
  // The remainders hold each part to its width; 5 March 1991 gives 03-05-1991.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100, date.year % 10000);
  return text;
}

}  // namespace supl
