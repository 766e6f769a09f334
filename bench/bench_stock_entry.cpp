// The stock timer's work per stock at 10, 1,000 and 32,767 stocks (the list's limit), run by the
// real programs on a scripted keyboard: one price of a weekly pass (the restart for the ticker,
// the stock check, the screen, the price typed, the append with the roll-off of the oldest week,
// COUNTER) and one erasure (the price file and the rewrite of the list). Every price file holds
// 104 weeks, as every file does after two years, so each price also removes the oldest week and
// every price finds the files as the last one left them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/CountingPrinter.h"
#include "bench/StockDataRoot.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/terminal/Console.h"
#include "STKSTUDY/EraseStock.h"
#include "STKSTUDY/StockFiles.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"
#include "SUPLPROG/SupplementalMenu.h"
#include "tests/ScriptedTerminal.h"

namespace supl {
namespace {

namespace fs = std::filesystem;
using bench::kFewStocks;
using bench::kManyStocks;
using bench::kMostStocks;

// The program's parts over a prepared data root, with \QUILM\MKT1 current as the stock timer
// menu's choice makes it.
class StockProgram {
 public:
  explicit StockProgram(const fs::path& root)
      : console_(keyboard, clock_), dataRoot_(root), files_(dataRoot_), session_(console_, files_, printer_) {
    ConnectSubsystems(session_);
    dataRoot_.changeDirectory("\\QUILM\\MKT1");
  }
  ~StockProgram() { files_.CloseAll(); }

  // Runs the program from `first` until its next wait once the script is used up.
  void run(Program first) {
    keyboard.addEnd();
    dataRoot_.changeDirectory("\\QUILM\\MKT1");
    try {
      RunSystem(session_, first);
    } catch (const testing::ScriptEnded&) {
    }
  }

  RecordFiles& files() { return files_; }

  testing::ScriptedTerminal keyboard{testing::ScriptedTerminal::Shown::Counted};

 private:
  SystemClock clock_;
  Console console_;
  bench::CountingPrinter printer_;
  DataRoot dataRoot_;
  RecordFiles files_;
  Session session_;
};

void StartAtTheNextTicker(Session& s) {
  s.mem().ActiveProgram = code::kNextTicker;
  RestartProgram(s);
}

// Each iteration types one price: the pass goes on from the ticker after the last one entered
// (COUNTER), over the whole list and round again, and stops where the next ticker asks its price.
void BM_WeeklyEntryPrice(benchmark::State& state) {
  const int stocks = static_cast<int>(state.range(0));
  StockProgram program(bench::Roots().rootFor("weekly entry", stocks));
  for (auto _ : state) {
    program.keyboard.typeLine(bench::kPriceTyped);
    program.run(StartAtTheNextTicker);
  }
  if (program.keyboard.beeps != 0 || stock::WeekCount(program.files(), "AAAA") != bench::kWeeksInEveryFile) {
    state.SkipWithError("the pass did not run as scripted");
  }
}
BENCHMARK(BM_WeeklyEntryPrice)->Arg(kFewStocks)->Arg(kManyStocks)->Arg(kMostStocks)->Unit(benchmark::kMillisecond);

// Each iteration erases the first ticker of the list; out of the timing, the stock is put back
// at the end of the list with its price file, so that the list keeps its length.
void BM_EraseStock(benchmark::State& state) {
  const int stocks = static_cast<int>(state.range(0));
  const fs::path root = bench::Roots().rootFor("erasure", stocks);
  const fs::path mkt1 = root / "QUILM" / "MKT1";
  StockProgram program(root);
  for (auto _ : state) {
    std::string ticker = stock::ReadTickerList(program.files()).front();
    ticker.erase(ticker.find_last_not_of(' ') + 1);
    program.keyboard.typeLine(ticker);
    // The erasure ends in its notice's wait, where the script is used up.
    program.run(EraseStock);
    state.PauseTiming();
    if (fs::exists(mkt1 / stock::PriceFileName(ticker))) state.SkipWithError("the stock was not erased");
    bench::WriteBytes(mkt1 / stock::PriceFileName(ticker), bench::FullPriceFile());
    stock::AddTicker(program.files(), ticker);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EraseStock)->Arg(kFewStocks)->Arg(kManyStocks)->Arg(kMostStocks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace supl
