// One 104-week price chart drawn into the graphics screen by the real program on a scripted
// keyboard, from the weeks typed to its last prompt: the file read, the measures, the price line
// with its labels, the axes, the texts, and (when the file holds 207 weeks) the running average.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/CountingPrinter.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/print/Printer.h"
#include "console/terminal/Console.h"
#include "STKSTUDY/PriceChart.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"
#include "SUPLPROG/SupplementalMenu.h"
#include "tests/ScriptedTerminal.h"

namespace supl {
namespace {

namespace fs = std::filesystem;

constexpr int kWeeksCharted = 104;
constexpr int kRunningAverageColor = ColorNumber(Color::White);

// A data root of its own with the stock ABC of the given number of weeks, priced up and down
// around 50; removed when the benchmark ends.
class PreparedStock {
 public:
  explicit PreparedStock(int weeks) {
    std::string pattern = (fs::temp_directory_path() / "suplprog-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    root_ = pattern;
    PrepareDataRoot(root_);
    std::string bytes;
    for (int w = 1; w <= weeks; ++w) bytes += "01/01/90" + EncodeSingle(50 + static_cast<float>(w % 17)) + "   ";
    std::ofstream(root_ / "QUILM" / "MKT1" / "ABC", std::ios::binary) << bytes;
  }
  ~PreparedStock() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// The chart as the stock timer menu starts it, on a display that the settings call capable.
void ChartWithGraphics(Session& s) {
  s.mem().stock.graphicsPresent = true;
  PriceChart(s);
}

bool HasRunningAverage(const Framebuffer& picture) {
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (picture.pixel(x, y) == kRunningAverageColor) return true;
    }
  }
  return false;
}

void BM_PriceChart(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const PreparedStock stock(records);
  testing::ScriptedTerminal keyboard(testing::ScriptedTerminal::Shown::Counted);
  SystemClock clock;
  Console console(keyboard, clock);
  supl::bench::CountingPrinter printer;
  DataRoot dataRoot(stock.root());
  RecordFiles files(dataRoot);
  Session session(console, files, printer);
  ConnectSubsystems(session);

  for (auto _ : state) {
    keyboard.typeLine("ABC");
    keyboard.typeLine(std::to_string(kWeeksCharted));
    keyboard.addEnd();
    dataRoot.changeDirectory("\\QUILM\\MKT1");
    try {
      RunSystem(session, ChartWithGraphics);
    } catch (const testing::ScriptEnded&) {
    }
  }
  const Framebuffer* picture = console.screen().picture();
  const bool drawnAsScripted =
      picture && keyboard.beeps == 0 && HasRunningAverage(*picture) == (records >= 2 * kWeeksCharted - 1);
  if (!drawnAsScripted) state.SkipWithError("the chart was not drawn as scripted");
  files.CloseAll();
}
BENCHMARK(BM_PriceChart)->Arg(104)->Arg(207)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace supl
