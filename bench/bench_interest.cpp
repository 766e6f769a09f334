// One 30-year loan amortization schedule: 360 months computed in stored singles and formatted as
// the printed report (title block, headings, month and year lines, page gaps, form feed).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bench/CountingPrinter.h"
#include "console/print/PrinterOutput.h"
#include "INTRPROG/LoanSchedule.h"

namespace {

supl::LoanValues ThirtyYearLoan() {
  supl::LoanValues v;
  v.title = "HOUSE ON THE HILL";
  v.effectiveDate = "03/07/1991";
  v.principal = 250000;
  v.yearlyRate = 7.5f;
  v.years = 30;
  return v;
}

void BM_ThirtyYearScheduleOnPaper(benchmark::State& state) {
  supl::bench::CountingPrinter sink;
  for (auto _ : state) {
    supl::LoanValues v = ThirtyYearLoan();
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
