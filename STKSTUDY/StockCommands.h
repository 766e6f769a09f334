#pragma once
// The stock timer's subcommands: price histories imported into its files and exported from them,
// the ticker list, the summary report and the price chart, each without a terminal. They use the
// stock timer's own file operations, checks and computations.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "STKSTUDY/PriceDates.h"
#include "SUPLPROG/CommandIo.h"

namespace supl::stock {

struct ImportOptions {
  std::string ticker;                                        // --ticker: the stock of a one-stock file
  std::vector<std::pair<std::string, std::string>> renames;  // --map FROM=TO
  std::string column;                                        // --column: the price column
  std::optional<DayOrder> dayOrder;                          // --date-format
  bool replace = false;                                      // --replace: the import alone
  bool dryRun = false;                                       // --dry-run: nothing written
  std::vector<std::string> inputs;                           // file names; "-" is standard input
};
int ImportCommand(CommandIo& io, const ImportOptions& options);

enum class ExportFormat { Csv, Ledger };
struct ExportOptions {
  ExportFormat format = ExportFormat::Csv;
  std::string currency = "USD";
  std::vector<std::string> tickers;  // none: every stock of TKRLIST in list order
};
int ExportCommand(CommandIo& io, const ExportOptions& options);

// TKRLIST, one stock a line.
int TickersCommand(CommandIo& io);

enum class ReportFormat { Text, Csv, Json };
struct ReportOptions {
  float weeks = 0;
  ReportFormat format = ReportFormat::Text;
};
int ReportCommand(CommandIo& io, const ReportOptions& options);

struct ChartOptions {
  std::string ticker;
  float weeks = 0;
  std::filesystem::path png;
};
int ChartCommand(CommandIo& io, const ChartOptions& options);

}  // namespace supl::stock
