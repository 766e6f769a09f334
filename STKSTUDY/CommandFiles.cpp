#include "STKSTUDY/CommandFiles.h"

namespace supl::stock {

StockDirectory::StockDirectory(const std::filesystem::path& root) : drive_(root) {
  std::error_code error;
  if (!std::filesystem::is_directory(path(), error)) return;
  drive_.changeDirectory("\\QUILM\\MKT1");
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

}  // namespace supl::stock
