// suplprog export: the weeks of price files as CSV rows "ticker,date,price" or as ledger price
// directives, which the import reads back into the same files.
#include "console/base/FixedText.h"
#include "STKSTUDY/CommandFiles.h"
#include "STKSTUDY/PriceCsv.h"
#include "STKSTUDY/StockCommands.h"
#include "STKSTUDY/StockTimer.h"

namespace supl::stock {

namespace {

// A commodity of letters alone stands as it is; any other is quoted.
std::string Commodity(std::string_view ticker) {
  // Only A to Z counts as a letter: ABC stays bare, while ABCD* comes out in quotes.
  for (char c : ticker) {
    if (c < 'A' || c > 'Z') return "\"" + std::string(ticker) + "\"";
  }
  return std::string(ticker);
}

void ExportStock(CommandIo& io, StockDirectory& directory, const std::string& ticker, const ExportOptions& options) {
  const std::vector<PriceRecord> weeks = directory.weeksOf(ticker);
  // Counted from 1 so that the message gives the record number: weeks[2] is reported as week 3.
  for (std::size_t n = 1; n <= weeks.size(); ++n) {
    const PriceRecord& week = weeks[n - 1];
    const std::optional<CalendarDay> day = ReadStoredDate(week.date);
    if (!day) {
      io.tell(ticker + " week " + std::to_string(n) + ": the date \"" + week.date + "\" does not read as MM/DD/YY; " +
              (options.format == ExportFormat::Csv ? "written as it stands" : "left out"));
      // A CSV row goes on with the stored text in place of the date; a ledger directive is
      // skipped, and the weeks after it are still written.
      if (options.format == ExportFormat::Ledger) continue;
    }
    const std::string date = day ? IsoDateText(*day) : week.date;
    if (options.format == ExportFormat::Csv) {
      io.out += CsvField(ticker) + "," + CsvField(date) + "," + ShortestDigits(week.price) + "\n";
    } else {
      io.out +=
          "P " + date + " " + Commodity(ticker) + " " + ShortestDigits(week.price) + " " + options.currency + "\n";
    }
  }
}

}  // namespace

// Every named ticker is checked before anything is added to io.out, so a refusal leaves no partial
// export behind.
int ExportCommand(CommandIo& io, const ExportOptions& options) {
  StockDirectory directory(io.root);
  std::vector<std::string> tickers;
  for (const std::string& named : options.tickers) {
    const std::string ticker = UpperCased(named);
    if (!IsValidTicker(ticker)) {
      io.tell(NotATickerText(named));
      return kCommandRefused;
    }
    // A missing stock directory is refused here too, because hasPriceFile is then false for every
    // ticker.
    if (!directory.hasPriceFile(ticker)) {
      io.tell(ticker + " has no price file in " + directory.path().string());
      return kCommandRefused;
    }
    // Repeats are kept: a ticker named twice is exported twice.
    tickers.push_back(ticker);
  }
  // Without names the list decides. A listed stock that has no price file yields no weeks and so
  // adds no rows, and with no list at all a CSV export is just its heading, still reported as
  // done.
  if (options.tickers.empty()) tickers = directory.listedStocks();
  if (options.format == ExportFormat::Csv) io.out += "ticker,date,price\n";
  for (const std::string& ticker : tickers) ExportStock(io, directory, ticker, options);
  return kCommandDone;
}

}  // namespace supl::stock
