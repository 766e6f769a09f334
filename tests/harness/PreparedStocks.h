#pragma once
// A data root with the stock timer's files as a harness starts from them: the ticker list and a
// price file of prepared weeks for each of its stocks.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "console/files/DataRoot.h"
#include "STKSTUDY/StockFiles.h"
#include "tests/StockEntryFixture.h"

namespace supl::testing {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::filesystem::path Mkt1(const std::filesystem::path& root) { return root / "QUILM" / "MKT1"; }

// Each stock with weeks 1 to its count (WeeksBytes), listed in this order.
inline void PrepareStocks(const std::filesystem::path& root, const std::vector<std::pair<std::string, int>>& stocks) {
  PrepareDataRoot(root);
  std::string list;
  for (const auto& [ticker, weeks] : stocks) {
    list += stock::PaddedTicker(ticker);
    WriteBytes(Mkt1(root) / ticker, WeeksBytes(1, weeks));
  }
  WriteBytes(Mkt1(root) / "TKRLIST", list);
}

}  // namespace supl::testing
