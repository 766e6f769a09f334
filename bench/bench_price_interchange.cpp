// The subcommands at the sizes people bring: importing 20 years of daily prices of one stock
// (about 5,000 rows), a file of one column per ticker for 500 tickers by 104 weeks, and exporting
// 1,000 tickers of 104 weeks. Each import is made into a fresh data root (the removal of the last
// one is not timed), so every week is written and every file replaced in one step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/StockDataRoot.h"
#include "console/terminal/Terminal.h"
#include "STKSTUDY/PriceDates.h"
#include "SUPLPROG/Commands.h"

namespace supl::bench {
namespace {

using namespace std::chrono;

// The weekdays from 2004-01-05 on, as ISO dates.
std::vector<std::string> Weekdays(int count) {
  std::vector<std::string> weekdays;
  for (sys_days day = sys_days{year{2004} / 1 / 5}; static_cast<int>(weekdays.size()) < count; day += days{1}) {
    if (weekday{day} == Saturday || weekday{day} == Sunday) continue;
    weekdays.push_back(stock::IsoDateText(year_month_day{day}));
  }
  return weekdays;
}

std::string DailyHistory() {
  std::string csv = "Date,Open,High,Low,Close,Adj Close,Volume\n";
  const std::vector<std::string> days = Weekdays(5040);  // 20 years of trading days
  for (std::size_t i = days.size(); i-- > 0;) {          // newest first, as brokers write them
    char row[96];
    std::snprintf(row, sizeof row, "%s,1.00,2.00,0.50,%.2f,1.00,12345\n", days[i].c_str(),
                  20 + 0.01 * static_cast<double>(i));
    csv += row;
  }
  return csv;
}

std::string ColumnPerTicker(int tickers, int weeks) {
  std::string csv = "Date";
  for (int t = 0; t < tickers; ++t) csv += "," + TickerNumber(t);
  csv += "\n";
  sys_days friday = sys_days{year{2022} / 1 / 7};
  for (int w = 0; w < weeks; ++w, friday += days{7}) {
    csv += stock::IsoDateText(year_month_day{friday});
    for (int t = 0; t < tickers; ++t) csv += "," + std::to_string(10 + t % 90) + "." + std::to_string(w % 100);
    csv += "\n";
  }
  return csv;
}

class NoClock final : public Clock {
 public:
  CalendarDate today() override { return {}; }
};

// The command line on this root, with the text as its standard input.
int Run(std::vector<std::string> arguments, const std::filesystem::path& root, const std::string& input,
        std::string* out = nullptr) {
  NoClock clock;
  arguments.insert(arguments.begin() + 1, {"--root", root.string()});
  CommandIo io{{}, [&input] { return input; }, clock, {}, {}};
  const int status = RunSubcommand(arguments, io);
  if (out) *out = std::move(io.out);
  return status;
}

void ImportInFreshRoots(benchmark::State& state, const std::string& csv, const std::vector<std::string>& options) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "suplprog-bench-import";
  std::vector<std::string> arguments{"import"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("-");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(root);
    state.ResumeTiming();
    if (Run(arguments, root, csv) != 0) state.SkipWithError("the import was refused");
  }
  std::filesystem::remove_all(root);
}

void BM_ImportTwentyYearsOfDailyPrices(benchmark::State& state) {
  ImportInFreshRoots(state, DailyHistory(), {"--ticker", "ABC"});
}
BENCHMARK(BM_ImportTwentyYearsOfDailyPrices)->Unit(benchmark::kMillisecond);

void BM_ImportColumnsOf500TickersBy104Weeks(benchmark::State& state) {
  ImportInFreshRoots(state, ColumnPerTicker(500, 104), {});
}
BENCHMARK(BM_ImportColumnsOf500TickersBy104Weeks)->Unit(benchmark::kMillisecond);

void BM_Export1000TickersBy104Weeks(benchmark::State& state) {
  const std::filesystem::path& root = Roots().rootFor("export", kManyStocks);
  std::string out;
  for (auto _ : state) {
    if (Run({"export"}, root, "", &out) != 0) state.SkipWithError("the export failed");
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Export1000TickersBy104Weeks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace supl::bench
