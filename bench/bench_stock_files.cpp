// The stock check: the highest price of a full price file of 104 weeks, read record by record
// from disk as the entry programs do before every price is typed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "STKSTUDY/StockFiles.h"

namespace {

namespace fs = std::filesystem;

// A drive of its own with \QUILM\MKT1 current, removed again at the end.
class StockDrive {
 public:
  StockDrive() : path_(MakeDirectory()), root_(path_), files_(root_) {
    fs::create_directories(path_ / "QUILM" / "MKT1");
    root_.changeDirectory("\\QUILM\\MKT1");
  }
  ~StockDrive() {
    files_.CloseAll();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  StockDrive(const StockDrive&) = delete;
  StockDrive& operator=(const StockDrive&) = delete;

  supl::RecordFiles& files() { return files_; }

 private:
  static fs::path MakeDirectory() {
    std::string pattern = (fs::temp_directory_path() / "bench-stock-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    return pattern;
  }

  fs::path path_;
  supl::DataRoot root_;
  supl::RecordFiles files_;
};

void BM_HighestPriceOf104Weeks(benchmark::State& state) {
  StockDrive drive;
  for (long week = 1; week <= supl::stock::kMostWeeks; ++week) {
    supl::stock::WriteWeek(drive.files(), "ABC", week, {"01/02/93", 10.0f + static_cast<float>(week % 17)});
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(supl::stock::HighestPrice(drive.files(), "ABC"));
  }
  state.SetItemsProcessed(state.iterations() * supl::stock::kMostWeeks);
}
BENCHMARK(BM_HighestPriceOf104Weeks);

}  // namespace
