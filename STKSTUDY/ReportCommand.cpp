// suplprog report: the summary report of every stock of the ticker list for W weeks: the printed
// report's lines as text, or its figures as CSV or JSON.
#include <cmath>
#include <cstdio>

#include "console/base/Errors.h"
#include "console/print/PrintedPages.h"
#include "console/print/PrinterOutput.h"
#include "console/print/PrinterSetUp.h"
#include "console/print/PrinterSinks.h"
#include "STKSTUDY/CommandFiles.h"
#include "STKSTUDY/PriceCsv.h"
#include "STKSTUDY/StockCommands.h"
#include "STKSTUDY/SummaryReport.h"

namespace supl::stock {

namespace {

// One stock's figures; a figure the report has not is empty.
struct ReportRow {
  std::string ticker;
  std::optional<float> price, average, annualRate;
  std::string position;
};

ReportRow RowOf(const std::string& ticker, const StockSummary& summary) {
  if (summary.notice == kInsufficientRecords) return {ticker, {}, {}, {}, std::string(kInsufficientRecords)};
  ReportRow row{ticker, summary.window.last, summary.window.average, summary.annualRate,
                std::string(PriceAgainstAverage(summary.window))};
  if (!summary.notice.empty()) row.annualRate.reset();
  return row;
}

std::string CsvFigure(const std::optional<float>& value) { return value ? ShortestDigits(*value) : std::string(); }

std::string JsonText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// A figure that is not a finite number has no JSON number: null.
std::string JsonFigure(const std::optional<float>& value) {
  return value && std::isfinite(*value) ? ShortestDigits(*value) : std::string("null");
}

std::string Csv(const std::vector<ReportRow>& rows) {
  std::string text = "ticker,price,average,annual_growth_pct,position\n";
  for (const ReportRow& row : rows) {
    text += CsvField(row.ticker) + "," + CsvFigure(row.price) + "," + CsvFigure(row.average) + "," +
            CsvFigure(row.annualRate) + "," + row.position + "\n";
  }
  return text;
}

std::string Json(const std::vector<ReportRow>& rows) {
  std::string text = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ReportRow& row = rows[i];
    text += i == 0 ? "\n" : ",\n";
    text += "  {\"ticker\": " + JsonText(row.ticker) + ", \"price\": " + JsonFigure(row.price) +
            ", \"average\": " + JsonFigure(row.average) + ", \"annual_growth_pct\": " + JsonFigure(row.annualRate) +
            ", \"position\": " + JsonText(row.position) + "}";
  }
  return text + (rows.empty() ? "]\n" : "\n]\n");
}

// Where the report's printer bytes are kept to be laid out as text.
class KeptBytes final : public PrinterSink {
 public:
  void send(std::string_view bytes) override { bytes_ += bytes; }
  void finishReport() override {}
  void abandonReport() override {}
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The lines the printed report puts on paper, as the text printer writes them: the set-up of the
// settings' printer selection first (its line feed is the first line on paper, and moves every page
// break), then the report; no printer control byte is left.
std::string PrintedReport(CommandIo& io, StockDirectory& directory, float weeks, std::string& stockInWork) {
  KeptBytes kept;
  PrinterOutput printer(kept);
  const std::int16_t selection = directory.printerSelection();
  SendPrinterSetUp(printer, selection);
  PrintStockSummary(directory.files(), printer, {weeks, DateText(io.clock.today()), selection, &stockInWork});
  return PrintedText(kept.bytes(), ChoosePaper(""));
}

}  // namespace

int ReportCommand(CommandIo& io, const ReportOptions& options) {
  StockDirectory directory(io.root);
  const std::vector<std::string> stocks = directory.listedStocks();
  if (stocks.empty()) {
    io.tell("NO TICKERS IN THE FILE");
    return kCommandRefused;
  }
  // The stock whose file stops the report is named, as the program's error screen names it.
  std::string stockInWork;
  try {
    if (options.format == ReportFormat::Text) {
      io.out += PrintedReport(io, directory, options.weeks, stockInWork);
      return kCommandDone;
    }
    std::vector<ReportRow> rows;
    for (const std::string& ticker : stocks) {
      stockInWork = ticker;
      const StockSummary summary = directory.hasPriceFile(ticker)
                                       ? SummarizeStock(directory.files(), ticker, options.weeks)
                                       : StockSummary{kInsufficientRecords, {}, 0};
      rows.push_back(RowOf(ticker, summary));
    }
    io.out += options.format == ReportFormat::Json ? Json(rows) : Csv(rows);
    return kCommandDone;
  } catch (const BasicError&) {
    if (!stockInWork.empty()) io.tell("report: stopped at " + stockInWork + ", whose price file it cannot work out");
    throw;
  }
}

}  // namespace supl::stock
