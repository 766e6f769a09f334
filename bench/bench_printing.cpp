// A 40-year loan schedule (480 months, the PCL set-up) made a PDF by the pdf: printer: the sheets
// laid out and the file written in one step. Also the sheets and their plain text alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/HouseLoan.h"
#include "console/print/PrintedPages.h"
#include "console/print/PrinterOutput.h"
#include "console/print/PrinterSetUp.h"
#include "console/print/PrinterSinks.h"
#include "INTRPROG/LoanSchedule.h"

namespace {

class CollectingPrinter final : public supl::PrinterSink {
 public:
  void send(std::string_view data) override { bytes.append(data); }
  void finishReport() override {}
  void abandonReport() override {}
  std::string bytes;
};

// The printer's bytes of the schedule, as the hard print sends them.
const std::string& FortyYearScheduleBytes() {
  static const std::string bytes = [] {
    supl::LoanValues v = supl::bench::HouseLoan(40);
    supl::ComputeMonthlyRate(v);
    supl::ComputePayment(v);
    CollectingPrinter sink;
    supl::PrinterOutput printer(sink);
    supl::SendPrinterSetUp(printer, supl::kPclPrinterSelection);
    supl::PaperSchedule schedule(printer, supl::kPclPrinterSelection, "##,###,###.##");
    supl::RunSchedule(v, schedule);
    return sink.bytes;
  }();
  return bytes;
}

void BM_FortyYearScheduleToPdf(benchmark::State& state) {
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "suplprog-bench-schedule.pdf";
  supl::PrinterSettings settings;
  settings.spec = "pdf:" + pdf.string();
  const auto printer = supl::MakePrinterSink(settings);
  for (auto _ : state) {
    printer->nameReport(supl::kLoanScheduleTitle);
    printer->send(FortyYearScheduleBytes());
    printer->finishReport();
  }
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
  state.counters["pages"] =
      static_cast<double>(supl::PrintedPages(FortyYearScheduleBytes(), supl::Paper::Letter).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FortyYearScheduleBytes().size()));
  std::filesystem::remove(pdf);
}
BENCHMARK(BM_FortyYearScheduleToPdf)->Unit(benchmark::kMillisecond);

void BM_FortyYearScheduleAsText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(supl::PrintedText(FortyYearScheduleBytes(), supl::Paper::Letter));
  }
}
BENCHMARK(BM_FortyYearScheduleAsText)->Unit(benchmark::kMicrosecond);

}  // namespace
