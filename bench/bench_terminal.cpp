// Bytes written to a real terminal (ncursesw on a pseudo-terminal) for the home screen's first
// frame and for each light-bar move, against the least a repaint of the two changed rows needs.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/NcursesTerminal.h"
#include "console/Palette.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/MenuTables.h"

namespace supl {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  }
  ~PseudoTerminal() {
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }
  // How many bytes the terminal wrote since the last call.
  std::size_t drain() {
    std::size_t total = 0;
    char buffer[4096];
    pollfd readable{master_, POLLIN, 0};
    while (poll(&readable, 1, 20) > 0) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      total += static_cast<std::size_t>(count);
    }
    return total;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

struct ScriptDone {};

// Shows frames on the real back end and types a fixed list of keys, measuring every frame.
class MeasuringTerminal final : public Terminal {
 public:
  MeasuringTerminal(PseudoTerminal& pty, NcursesTerminal& real) : pty_(pty), real_(real) {}
  void present(const Screen& screen) override {
    real_.present(screen);
    frameBytes.push_back(pty_.drain());
    frames.push_back(screen);
  }
  // The user types only once a frame is shown: a look without waiting finds nothing.
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && timeout->count() == 0) return std::nullopt;
    if (keys.empty()) throw ScriptDone{};
    Key key = keys.front();
    keys.pop_front();
    return key;
  }
  void beep() override {}

  std::deque<Key> keys;
  std::vector<std::size_t> frameBytes;
  std::vector<Screen> frames;

 private:
  PseudoTerminal& pty_;
  NcursesTerminal& real_;
};

// The least a terminal must be sent to turn one frame into the next: per changed row one cursor
// move, one colour change per run of cells in new colours, and the characters of the changed span.
std::size_t MinimumRepaint(const Screen& before, const Screen& after) {
  std::size_t bytes = 0;
  for (int r = 1; r <= Screen::kRows; ++r) {
    int first = 0;
    int last = 0;
    for (int c = 1; c <= Screen::kColumns; ++c) {
      if (before.at(r, c) == after.at(r, c)) continue;
      if (first == 0) first = c;
      last = c;
    }
    if (first == 0) continue;
    char move[16];
    bytes += static_cast<std::size_t>(std::snprintf(move, sizeof move, "\x1b[%d;%dH", r, first));
    Cell colours{};
    colours.fg = 255;
    for (int c = first; c <= last; ++c) {
      const Cell& cell = after.at(r, c);
      if (cell.fg != colours.fg || cell.bg != colours.bg) bytes += 10;  // "\e[93m\e[44m"
      colours = cell;
      bytes += Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch))).size();
    }
  }
  return bytes;
}

void BM_LightBarMoveBytes(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  PseudoTerminal pty;
  NcursesTerminal real(pty.slave(), pty.slave(), "xterm-256color");
  pty.drain();
  MeasuringTerminal terminal(pty, real);
  SystemClock clock;
  Console console(terminal, clock);
  const MenuTables menus = BuildMenuTables();
  std::size_t firstFrame = 0;
  double moveBytes = 0;
  double minimumBytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) terminal.keys.push_back(ExtendedKey(i % 2 ? scan::kDown : scan::kUp));
    terminal.frameBytes.clear();
    terminal.frames.clear();
    UseStyle(console, kProgramScreen);
    console.ClearScreen();
    std::string choice = "3";
    try {
      LightBarMenu(console, menus.supplemental, choice);
    } catch (const ScriptDone&) {
    }
    if (firstFrame == 0) firstFrame = terminal.frameBytes.front();  // later passes find it drawn
    for (std::size_t f = 1; f < terminal.frames.size(); ++f) {
      moveBytes += static_cast<double>(terminal.frameBytes[f]);
      minimumBytes += static_cast<double>(MinimumRepaint(terminal.frames[f - 1], terminal.frames[f]));
    }
  }
  real.restore();
  state.counters["first_frame_bytes"] = static_cast<double>(firstFrame);
  state.counters["bytes_per_move"] = moveBytes / static_cast<double>(state.iterations() * 20);
  state.counters["minimum_per_move"] = minimumBytes / static_cast<double>(state.iterations() * 20);
  state.counters["ratio_to_minimum"] = moveBytes / minimumBytes;
}
BENCHMARK(BM_LightBarMoveBytes)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace supl
