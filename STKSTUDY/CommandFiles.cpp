/*
 * Reads the price data for the subcommands. The constructor opens the file layer only where the
 * directory exists, and a null files_ afterwards makes every read here come back empty or 0 rather
 * than fail.
 */
#include "STKSTUDY/CommandFiles.h"

#include "console/files/SettingsRecord.h"

namespace supl::stock {

std::string NotATickerText(std::string_view named) {
  return "\"" + std::string(named) + "\" is not a ticker (1 to 5 characters: letters in 1-3 and 5, or * in 5)";
}

StockDirectory::StockDirectory(const std::filesystem::path& root) : drive_(root) {
  std::error_code error;
  // With the error_code overload a failed lookup counts as no directory instead of throwing.
  if (!std::filesystem::is_directory(path(), error)) return;
  drive_.changeDirectory(kStockDirectory);
  files_ = std::make_unique<RecordFiles>(drive_);
}

std::vector<std::string> StockDirectory::tickerRecords() {
  return hasFile(kTickerListFile) ? ReadTickerList(*files_) : std::vector<std::string>{};
}

std::vector<std::string> StockDirectory::listedStocks() {
  return hasFile(kTickerListFile) ? ListedStocks(*files_) : std::vector<std::string>{};
}

std::vector<PriceRecord> StockDirectory::weeksOf(std::string_view ticker) {
  return hasPriceFile(ticker) ? ReadWeeks(*files_, ticker) : std::vector<PriceRecord>{};
}

std::int16_t StockDirectory::printerSelection() {
  if (!files_) return 0;
  // SETIT is read where it is, and not made where it is missing.
  files_->ChangeDirectory(kProductDirectory);
  const bool present = files_->FileExists(kSettingsFile);
  const SettingsRecord settings = present ? ReadSettingsRecord(*files_) : SettingsRecord{};
  // The price files are looked up from the current directory, so it must be back before the next
  // read of weeks.
  files_->ChangeDirectory(kStockDirectory);
  return settings.printerSelection;
}

}  // namespace supl::stock
