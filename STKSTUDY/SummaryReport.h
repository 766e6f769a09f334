#pragma once
// Stock timer menu choice 5: the summary of every stock of the ticker list on paper: its current
// price, its running average over W weeks, its annual growth rate and where the price stands
// against the average.
#include <cstdint>
#include <string>
#include <string_view>

#include "STKSTUDY/RunningAverage.h"

namespace supl {

struct Session;
class PrinterOutput;
class RecordFiles;

// The printer set-up, the number of weeks, the report as one printer job; back to the menu loop.
void SummaryReport(Session& s);

namespace stock {

struct ReportSettings {
  float weeks = 0;  // W, 1 or more
  std::string today;
  std::int16_t printerSelection = 0;
  // Names each stock while it is worked out (not while it is printed), so that an error of its
  // file can name it.
  std::string* stockInWork = nullptr;
};

// What the report says of one stock: fewer weeks than W leave no window, a price of 0 or less
// (after a distribution) no growth rate.
struct StockSummary {
  std::string_view notice;  // in place of the figures: "INSUFFICIENT RECORDS", or that of no rate
  WindowAverage window;
  float annualRate = 0;
};

inline constexpr std::string_view kInsufficientRecords = "INSUFFICIENT RECORDS";

// The running average of the stock's last W weeks and the growth rate over them.
StockSummary SummarizeStock(RecordFiles& files, const std::string& ticker, float weeksToAverage);

// The heading and one line for every stock of the list (free slots and 0x00 records name none),
// and for a PCL printer the form feed; the printer job is not finished here. False, with nothing
// printed, when the list names no stock.
bool PrintStockSummary(RecordFiles& files, PrinterOutput& printer, const ReportSettings& settings);

}  // namespace stock

}  // namespace supl
