#pragma once
// The stock timer's directory of a data root as the subcommands use it: \QUILM\MKT1 current, and
// nothing created by looking (a command that only reads leaves no empty file behind, and works on
// a data root it may not write).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "STKSTUDY/StockFiles.h"

namespace supl::stock {

// What a command says of a ticker it was given that the stock timer does not take.
std::string NotATickerText(std::string_view named);

class StockDirectory {
 public:
  explicit StockDirectory(const std::filesystem::path& root);

  // Whether ROOT/QUILM/MKT1 is there; without it there are no stocks.
  bool exists() const { return files_ != nullptr; }
  // The directory that holds the price files, for messages.
  std::filesystem::path path() const { return drive_.root() / "QUILM" / "MKT1"; }
  // Only where the directory exists.
  RecordFiles& files() { return *files_; }

  bool hasFile(std::string_view name) const { return files_ && files_->FileExists(name); }
  bool hasPriceFile(std::string_view ticker) const { return hasFile(PriceFileName(ticker)); }
  // TKRLIST's records; none without the file.
  std::vector<std::string> tickerRecords();
  // The stocks TKRLIST names, in list order.
  std::vector<std::string> listedStocks();
  // The ticker's weeks; none without its price file.
  std::vector<PriceRecord> weeksOf(std::string_view ticker);
  // The printer selection of the settings (QUILM's SETIT) that the stock timer's printed reports
  // are set up for; 0 without the file, as the program reads a missing one.
  std::int16_t printerSelection();

 private:
  DataRoot drive_;
  std::unique_ptr<RecordFiles> files_;
};

}  // namespace supl::stock
