#pragma once
// The printed reports the harnesses send to a failing printer: their keys from the home screen,
// and the menu their failure leads to.
#include <functional>
#include <string>
#include <vector>

#include "console/terminal/Screen.h"

namespace supl::testing {

inline bool AtHomeScreen(const Screen& s) { return s.text(6, 23, 37) == "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"; }
inline bool AtStockTimerMenu(const Screen& s) { return s.text(5, 32, 16) == "STOCK TIMER MENU"; }

// A report's keys from the home screen in steps: the printer may fail as soon as a step is typed
// (the set-up goes out before the first question), and then the steps after it are never asked.
struct PrintedReport {
  const char* name;
  std::vector<std::string> steps;
  std::string menuKeys;  // a key of the menu the failure leads to, and what it must show
  std::function<bool(const Screen&)> menuWorked;
};

inline const std::vector<PrintedReport>& PrintedReports() {
  static const std::vector<PrintedReport> reports{
      // Interest programs, loan, hard print, printer on line; title, date, principal, rate, years.
      {"loan schedule", {"112 ", "HOUSE\r", "01/01/1991\r", "10000\r", "12\r", "1\r"}, "M", AtHomeScreen},
      // Stock timer, summary report, printer on line; the weeks. The failure leads to the home screen.
      {"summary report", {"35 ", "13\r"}, "3", AtStockTimerMenu},
  };
  return reports;
}

}  // namespace supl::testing
