// One 30-year loan amortization schedule: 360 months computed in stored singles and formatted as
// the printed report (title block, headings, month and year lines, page gaps, form feed).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bench/CountingPrinter.h"
#include "bench/HouseLoan.h"
#include "console/print/PrinterOutput.h"
#include "INTRPROG/LoanSchedule.h"

namespace {

void BM_ThirtyYearScheduleOnPaper(benchmark::State& state) {
  supl::bench::CountingPrinter sink;
  for (auto _ : state) {
    supl::LoanValues v = supl::bench::HouseLoan(30);
    supl::ComputeMonthlyRate(v);
    supl::ComputePayment(v);
    supl::PrinterOutput printer(sink);
    supl::PaperSchedule schedule(printer, 300, "##,###,###.##");
    supl::RunSchedule(v, schedule);
    benchmark::DoNotOptimize(v.principal);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.count));
}
BENCHMARK(BM_ThirtyYearScheduleOnPaper);

}  // namespace
