// suplprog chart: the price chart of a stock drawn by the chart program into a console with no
// terminal, and written as the PNG of --chart-png.
#include "console/base/Errors.h"
#include "console/base/FixedText.h"
#include "console/terminal/Console.h"
#include "console/terminal/UnattendedTerminal.h"
#include "STKSTUDY/ChartGeometry.h"
#include "STKSTUDY/CommandFiles.h"
#include "STKSTUDY/PriceChart.h"
#include "STKSTUDY/StockCommands.h"
#include "STKSTUDY/StockTimer.h"

namespace supl::stock {

namespace {

// The chart's refusals as the screen words them.
std::string RefusalText(ChartRefusal refusal, long records) {
  // There is no default case: None, or a value added later without its own case, ends in the empty
  // text. With 30 records and 52 weeks asked, the text begins with ONLY 30.
  switch (refusal) {
    case ChartRefusal::NoData:
      return "FILE DOES NOT EXIST OR HAS NO DATA";
    case ChartRefusal::TooFewWeeks:
      return std::string(kTooFewChartWeeks) + " - " + std::string(kTooFewChartRecords);
    case ChartRefusal::MoreWeeksThanData:
      return "ONLY " + std::to_string(records) + " " + std::string(kWeeksOfDataExist);
    case ChartRefusal::None:
      break;
  }
  return {};
}

}  // namespace

// Checks run from the cheapest to the drawing itself, and each failure tells one line and returns
// kCommandRefused.
int ChartCommand(CommandIo& io, const ChartOptions& options) {
  const std::string ticker = UpperCased(options.ticker);
  // The upper-case form is tested and used from here on, but the message quotes the ticker as
  // typed.
  if (!IsValidTicker(ticker)) {
    io.tell("chart: " + NotATickerText(options.ticker));
    return kCommandRefused;
  }
  StockDirectory directory(io.root);
  const std::vector<PriceRecord> weeks = directory.weeksOf(ticker);
  const auto records = static_cast<long>(weeks.size());
  // Must precede MeasureChart, which raises an error for a week count outside the records.
  if (const ChartRefusal refusal = RefusalToChart(records, options.weeks); refusal != ChartRefusal::None) {
    io.tell("chart: " + ticker + ": " + RefusalText(refusal, records));
    return kCommandRefused;
  }
  ChartMeasure chart;
  try {
    chart = MeasureChart(weeks, options.weeks);
  } catch (const BasicError& error) {
    // Ten weeks all at 25 give an average of 25 and a range of 0, so the scale 56 / 0 raises this
    // error. Other errors pass on to the caller.
    if (error.code() != kErrDivisionByZero) throw;
    io.tell("chart: " + ticker + ": the prices of the weeks are all the same, so the chart has no scale");
    return kCommandRefused;
  }
  UnattendedTerminal terminal;
  Console console(terminal, io.clock);
  // Set before drawing, so that the console knows the path by the time the chart is drawn.
  console.SetChartPicturePath(options.png);
  if (!DrawChart(console, ticker, weeks, chart)) {
    io.tell("chart: " + ticker + ": OUT OF GRAPHIC RANGE");
    return kCommandRefused;
  }
  // Read only after drawing; a successful DrawChart does not tell whether the picture was written.
  if (!console.chartPictureFailure().empty()) {
    io.tell("chart: the picture was not written: " + console.chartPictureFailure());
    return kCommandRefused;
  }
  return kCommandDone;
}

}  // namespace supl::stock
