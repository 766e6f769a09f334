#pragma once
// What the console needs from the outside world: a place to show the screen, a keyboard, a bell
// and the calendar. The ncursesw back end and the test fixture's virtual terminal implement it.
#include <chrono>
#include <optional>
#include <string>

#include "console/terminal/Keys.h"
#include "console/terminal/Screen.h"

namespace supl {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen as it is now.
  virtual void present(const Screen& screen) = 0;
  // The next key press in PC form. Blocks until one comes, or until the timeout when one is given
  // (then an empty optional). A timeout of zero only looks.
  virtual std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) = 0;
  virtual void beep() = 0;
};

struct CalendarDate {
  int year = 1991;
  int month = 1;
  int day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() = 0;
};

// The date as TodayText writes it: MM-DD-YYYY.
std::string DateText(const CalendarDate& date);

// The machine's clock in local time.
class SystemClock final : public Clock {
 public:
  CalendarDate today() override;
};

}  // namespace supl
