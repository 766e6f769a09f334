// One pass of the weekly entry of several stocks over a list of 1,000 tickers, run by the real
// programs on a scripted keyboard: the whole operation per ticker (the restart for the ticker, the
// stock check, the screen, the price typed, the append, the roll-off of the oldest week, COUNTER).
// Every price file holds 104 weeks, as every file does after two years, so each append also
// removes the oldest week and every pass finds the files as the last one left them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/CountingPrinter.h"
#include "bench/ScriptedKeyboard.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/print/Printer.h"
#include "console/terminal/Console.h"
#include "STKSTUDY/StockFiles.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"
#include "SUPLPROG/SupplementalMenu.h"

namespace supl {
namespace {

namespace fs = std::filesystem;

constexpr int kWeeksInEveryFile = 104;
constexpr float kHighestPrice = 150;
// Above 90 % of every high: the pass runs without the warning's wait.
constexpr const char* kPriceTyped = "149.5";

// A ticker of three letters for every number below 26^3.
std::string TickerNumber(int n) {
  return {static_cast<char>('A' + n / 676 % 26), static_cast<char>('A' + n / 26 % 26), static_cast<char>('A' + n % 26)};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The list, a full price file for every ticker, the date of the pass in CDD and COUNTER at 0.
void PrepareStockFiles(const fs::path& mkt1, int tickers) {
  std::string list;
  std::string weeks;
  for (int w = 1; w <= kWeeksInEveryFile; ++w) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/90", (w - 1) % 12 + 1, (w - 1) / 12 + 1);
    const float price = w == kWeeksInEveryFile ? kHighestPrice : static_cast<float>(w);
    weeks += std::string(date) + EncodeSingle(price) + "   ";
  }
  for (int n = 0; n < tickers; ++n) {
    list += stock::PaddedTicker(TickerNumber(n));
    WriteBytes(mkt1 / TickerNumber(n), weeks);
  }
  WriteBytes(mkt1 / "TKRLIST", list);
  WriteBytes(mkt1 / "CDD", "12/31/92" + std::string(120, ' '));
  WriteBytes(mkt1 / "COUNTER", EncodeInt16(0) + " ");
}

fs::path MakeTempRoot() {
  std::string pattern = (fs::temp_directory_path() / "suplprog-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  PrepareDataRoot(pattern);
  return pattern;
}

void StartAtTheNextTicker(Session& s) {
  s.mem().ActiveProgram = code::kNextTicker;
  RestartProgram(s);
}

void BM_WeeklyEntryPassPerTicker(benchmark::State& state) {
  const int tickers = static_cast<int>(state.range(0));
  const fs::path root = MakeTempRoot();
  PrepareStockFiles(root / "QUILM" / "MKT1", tickers);

  ScriptedKeyboard keyboard;
  SystemClock clock;
  Console console(keyboard, clock);
  supl::bench::CountingPrinter printer;
  DataRoot dataRoot(root);
  RecordFiles files(dataRoot);
  Session session(console, files, printer);
  ConnectSubsystems(session);

  for (auto _ : state) {
    for (int n = 0; n < tickers; ++n) keyboard.typeLine(kPriceTyped);
    // The stock timer menu's choice makes MKT1 current; the pass ends in that menu, where the
    // script has run out.
    dataRoot.changeDirectory("\\QUILM\\MKT1");
    try {
      RunSystem(session, StartAtTheNextTicker);
    } catch (const ScriptDone&) {
    }
  }
  dataRoot.changeDirectory("\\QUILM\\MKT1");
  if (keyboard.beeps != 0 || stock::ReadCounter(files) != 0 || stock::WeekCount(files, "AAA") != kWeeksInEveryFile) {
    state.SkipWithError("the pass did not run as scripted");
  }
  files.CloseAll();
  fs::remove_all(root);
  state.counters["per_ticker"] = benchmark::Counter(static_cast<double>(state.iterations()) * tickers,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_ticker"] =
      static_cast<double>(keyboard.frames) / (static_cast<double>(state.iterations()) * tickers);
}
BENCHMARK(BM_WeeklyEntryPassPerTicker)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace supl
