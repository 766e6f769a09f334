#pragma once
// The values the stock timer keeps in program memory (reset by every restart).
#include <cstdint>
#include <string>

namespace supl {

struct StockState {
  // Read from SETIT each time the stock timer starts.
  bool graphicsPresent = false;
  std::int16_t printerSelection = 0;

  std::string menuChoice;
  std::string methodChoice;  // of the data entry method menu
  std::string ticker;        // the current ticker, as typed and checked
  std::string date;          // the shared date value: 8 characters once accepted
  float high = 0;            // the highest stored price, from the stock check
  float price = 0;           // the price typed
  // The stock the weekly pass or the summary report is working on: an error names it.
  std::string stockInWork;
  std::int16_t recordToChange = 0;
  std::int16_t recordToDelete = 0;
};

}  // namespace supl
