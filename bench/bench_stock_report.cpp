// The summary report over a list of tickers of 104 weeks each, from the files to the printed
// bytes, and the growth-rate search of one 104-week window.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/CountingPrinter.h"
#include "bench/StockDataRoot.h"
#include "console/base/Errors.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/print/PrinterOutput.h"
#include "STKSTUDY/GrowthRate.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/SummaryReport.h"

namespace {

constexpr int kWeeks = 104;

// The report over 10, 1,000 and 32,767 stocks (the list's limit) of 104 weeks each, rising by a
// cent a week.
void BM_SummaryReport(benchmark::State& state) {
  supl::DataRoot drive(supl::bench::Roots().rootFor("summary report", static_cast<int>(state.range(0))));
  drive.changeDirectory("\\QUILM\\MKT1");
  supl::RecordFiles files(drive);
  supl::bench::CountingPrinter sink;
  const supl::stock::ReportSettings settings{52, "03-07-1991", 300};
  for (auto _ : state) {
    supl::PrinterOutput printer(sink);
    benchmark::DoNotOptimize(supl::stock::PrintStockSummary(files, printer, settings));
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.count));
}
BENCHMARK(BM_SummaryReport)
    ->Arg(supl::bench::kFewStocks)
    ->Arg(supl::bench::kManyStocks)
    ->Arg(supl::bench::kMostStocks)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void SearchFor(benchmark::State& state, float first, float last) {
  for (auto _ : state) benchmark::DoNotOptimize(supl::stock::SearchGrowthRate(first, last, kWeeks));
}

// A rise of 10 %: the first grid rate is already above it, about 10 steps down.
void BM_GrowthRateRising(benchmark::State& state) { SearchFor(state, 20, 22); }
BENCHMARK(BM_GrowthRateRising);

// A fall of 50 %: no step up, about 760 down below zero.
void BM_GrowthRateFalling(benchmark::State& state) { SearchFor(state, 20, 10); }
BENCHMARK(BM_GrowthRateFalling);

// Prices beyond the grid's reach, where the search ends in an overflow: 1E+30 apart over two weeks
// (the walk up stops once the fine step is lost, at about 256), and a fall from 100 to 1E-38 over
// four weeks (the walk down stops below -1).
void BM_GrowthRateBeyondTheGrid(benchmark::State& state, float first, float last, float weeks) {
  for (auto _ : state) {
    try {
      supl::stock::SearchGrowthRate(first, last, weeks);
    } catch (const supl::BasicError&) {
    }
  }
}
BENCHMARK_CAPTURE(BM_GrowthRateBeyondTheGrid, rising, 1e-15f, 1e15f, 2.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrowthRateBeyondTheGrid, falling, 100.0f, 1e-38f, 4.0f)->Unit(benchmark::kMillisecond);

}  // namespace
