#pragma once
// Data roots for the stock timer's benchmarks: a list of tickers (AAAA, AAAB, ...) and a price file
// of 104 weeks for each, written straight in the files' layout, so that even the list's limit of
// 32,767 stocks takes about a second. Each root is made once per run for a use and a number of
// stocks, whatever the number of times the benchmark library calls a benchmark, and is removed
// when the run ends.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "STKSTUDY/StockFiles.h"

namespace supl::bench {

inline constexpr int kWeeksInEveryFile = 104;
// The weeks rise by a cent from 20.01 to 21.04, the highest price of every file.
inline constexpr float kFirstPrice = 20.01f;
// Within 10 % of every high, so that the weekly entry runs without the warning's wait.
inline constexpr const char* kPriceTyped = "21.05";

// Four letters for every number below 26^4, each a valid ticker.
inline std::string TickerNumber(int n) {
  std::string ticker(4, 'A');
  for (int i = 3; i >= 0; --i, n /= 26) ticker[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
  return ticker;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (fd >= 0) ::close(fd);
  if (!written) throw std::runtime_error("cannot write " + path.string());
}

// The 104 weeks every price file holds.
inline const std::string& FullPriceFile() {
  static const std::string weeks = [] {
    std::string bytes;
    for (int w = 1; w <= kWeeksInEveryFile; ++w) {
      char date[16];
      std::snprintf(date, sizeof date, "%02d/%02d/90", (w - 1) % 12 + 1, (w - 1) / 12 + 1);
      bytes += std::string(date) + EncodeSingle(kFirstPrice + static_cast<float>(w - 1) / 100) + "   ";
    }
    return bytes;
  }();
  return weeks;
}

class StockDataRoots {
 public:
  ~StockDataRoots() {
    for (const auto& entry : roots_) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.second, ignored);
    }
  }

  // The root of `stocks` stocks for one use (one benchmark), made on the first call. Besides the
  // files, CDD holds the date of a weekly entry and COUNTER starts its pass at the first ticker.
  const std::filesystem::path& rootFor(const std::string& use, int stocks) {
    auto [it, made] = roots_.try_emplace({use, stocks});
    if (made) it->second = makeRoot(stocks);
    return it->second;
  }

 private:
  static std::filesystem::path makeRoot(int stocks) {
    std::string pattern = (std::filesystem::temp_directory_path() / "suplprog-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    PrepareDataRoot(pattern);
    const std::filesystem::path mkt1 = std::filesystem::path(pattern) / "QUILM" / "MKT1";
    std::string list;
    for (int n = 0; n < stocks; ++n) {
      list += stock::PaddedTicker(TickerNumber(n));
      WriteBytes(mkt1 / TickerNumber(n), FullPriceFile());
    }
    WriteBytes(mkt1 / "TKRLIST", list);
    WriteBytes(mkt1 / "CDD", "12/31/92" + std::string(120, ' '));
    WriteBytes(mkt1 / "COUNTER", EncodeInt16(0) + " ");
    return pattern;
  }

  std::map<std::pair<std::string, int>, std::filesystem::path> roots_;
};

inline StockDataRoots& Roots() {
  static StockDataRoots roots;
  return roots;
}

// The stock counts of the scaling benchmarks: a few, many, and the list's limit.
inline constexpr int kFewStocks = 10;
inline constexpr int kManyStocks = 1000;
inline constexpr int kMostStocks = 32767;

}  // namespace supl::bench
