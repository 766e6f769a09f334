// The whole program on a pseudo-terminal, from a cold start: the bytes of the first frame, of each
// light-bar move over every item of the supplemental and interest menus and of five full-screen
// changes, each beside the least a terminal must be sent for it (per changed run of cells a cursor
// move, one combined colour sequence per change of colours, and the characters); the time from the
// start to the last byte of the first frame, and the resident memory at the home screen. A frame is
// complete when a small terminal model shows the expected screen and the program waits for a key
// with everything it wrote read. dialog's menu is measured the same way where it is installed.
//
// SUPLPROG_BENCH_PROGRAM names another build of the program to measure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/ProgramOnPseudoTerminal.h"
#include "tests/TempDirectory.h"
#include "tests/TerminalModel.h"

namespace supl {
namespace {

using testing::ProgramOnPseudoTerminal;
using testing::RowHas;
using testing::ScreenHas;

// Curses colour numbers of the light bar: yellow on blue.
constexpr int kYellow = 11;
constexpr int kBlue = 4;
// Down in the keypad mode both terminal types are put in (their terminfo's kcud1).
constexpr const char* kDown = "\x1bOB";

std::filesystem::path ProgramPath() {
  if (const char* chosen = std::getenv("SUPLPROG_BENCH_PROGRAM")) return chosen;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "suplprog";
}

// ---- The least a change needs ------------------------------------------------------------------

std::string ColourSequence(const ModelCell& cell) {
  std::string parameters;
  auto add = [&parameters](int value) { parameters += (parameters.empty() ? "" : ";") + std::to_string(value); };
  if (cell.bold) add(1);
  if (cell.blink) add(5);
  if (cell.reverse) add(7);
  if (cell.foreground >= 0) add(cell.foreground < 8 ? 30 + cell.foreground : 90 + cell.foreground - 8);
  if (cell.background >= 0) add(cell.background < 8 ? 40 + cell.background : 100 + cell.background - 8);
  return "\x1b[" + parameters + "m";
}

bool LookAlike(const ModelCell& a, const ModelCell& b) {
  if (a.glyph != b.glyph) return false;
  if (a.glyph == U' ') return a.background == b.background && a.reverse == b.reverse;
  return a == b;
}

std::size_t Utf8Length(char32_t glyph) { return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4; }

// before: null for a terminal whose contents are unknown.
std::size_t MinimumBytes(const TerminalModel* before, const TerminalModel& after) {
  std::size_t bytes = 0;
  for (int row = 1; row <= after.rows(); ++row) {
    bool inRun = false;
    const ModelCell* colours = nullptr;
    for (int column = 1; column <= after.columns(); ++column) {
      const ModelCell& cell = after.at(row, column);
      if (before != nullptr && LookAlike(before->at(row, column), cell)) {
        inRun = false;
        continue;
      }
      if (!inRun) bytes += ("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H").size();
      const bool sameColours =
          inRun && colours != nullptr &&
          (cell.glyph == U' ' ? colours->background == cell.background && colours->reverse == cell.reverse
                              : ColourSequence(*colours) == ColourSequence(cell));
      if (!sameColours) {
        bytes += ColourSequence(cell).size();
        colours = &cell;
      }
      bytes += Utf8Length(cell.glyph);
      inRun = true;
    }
  }
  return bytes;
}

// ---- A program on a pseudo-terminal ------------------------------------------------------------

// A home directory (holding the data root) for the runs of one benchmark: the first run sets up the
// data root as a new installation would, the others start as a user does every day.
class BenchHome {
 public:
  BenchHome() : path_(testing::MakeTempDirectory("suplprog-bench")) {}
  ~BenchHome() { std::filesystem::remove_all(path_); }
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

testing::ProgramStart Start(const std::vector<std::string>& command, const std::string& terminalType,
                            const BenchHome& home) {
  return {.command = command, .terminalType = terminalType, .home = home.path()};
}

// ---- The program's screens ---------------------------------------------------------------------

bool Lit(const TerminalModel& t, int row, int column) {
  return t.at(row, column).foreground == kYellow && t.at(row, column).background == kBlue;
}

// A light-bar menu: the rows of its items and the column their texts start at.
struct MenuRows {
  std::vector<int> rows;
  int column;
};
const MenuRows kSupplementalMenu{{8, 9, 10, 12, 13}, 22};
const MenuRows kInterestMenu{{10, 11, 12, 13, 14, 15, 16, 18}, 13};

int LitItem(const TerminalModel& t, const MenuRows& menu) {
  int lit = -1;
  for (std::size_t i = 0; i < menu.rows.size(); ++i) {
    if (Lit(t, menu.rows[i], menu.column)) {
      if (lit >= 0) return -1;  // the bar is half-way
      lit = static_cast<int>(i);
    }
  }
  return lit;
}

bool AtHome(const TerminalModel& t) {
  return RowHas(t, 6, "KALVENDORMATICS SUPPLEMENTAL PROGRAMS") && LitItem(t, kSupplementalMenu) == 2;
}

double MillisecondsToFirstFrame(const ProgramOnPseudoTerminal& session) {
  return std::chrono::duration<double, std::milli>(session.lastByteAfterStart()).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figure {
  double bytes = 0;
  double minimum = 0;
  void add(std::size_t sent, std::size_t least) {
    bytes += static_cast<double>(sent);
    minimum += static_cast<double>(least);
  }
};

void Report(benchmark::State& state, const std::string& name, const Figure& figure, double count = 1) {
  state.counters[name + "_bytes"] = figure.bytes / count;
  state.counters[name + "_min"] = figure.minimum / count;
  state.counters[name + "_ratio"] = figure.minimum > 0 ? figure.bytes / figure.minimum : 0;
}

// Types the keys and measures the change from the screen before to the one wanted.
class Driver {
 public:
  explicit Driver(ProgramOnPseudoTerminal& session) : session_(session) {}
  std::size_t lastMinimum = 0;

  std::size_t change(const std::string& keys, const std::function<bool(const TerminalModel&)>& wanted) {
    const TerminalModel before = session_.terminal();
    session_.type(keys);
    const std::size_t bytes = session_.readUntil(wanted);
    lastMinimum = MinimumBytes(&before, session_.terminal());
    return bytes;
  }

  void measure(Figure& figure, const std::string& keys, const std::function<bool(const TerminalModel&)>& wanted) {
    const std::size_t bytes = change(keys, wanted);
    figure.add(bytes, lastMinimum);
  }

  // Down over every item and back to the first lit one.
  void moveOver(const MenuRows& menu, Figure& figure, int& moves) {
    const int first = LitItem(session_.terminal(), menu);
    const int count = static_cast<int>(menu.rows.size());
    for (int step = 1; step <= count; ++step) {
      const int expected = (first + step) % count;
      measure(figure, kDown, [&menu, expected](const TerminalModel& t) { return LitItem(t, menu) == expected; });
      ++moves;
    }
  }

 private:
  ProgramOnPseudoTerminal& session_;
};

std::vector<std::string> ProgramCommand() { return {ProgramPath().string()}; }

void BM_WholeProgram(benchmark::State& state, const std::string& terminalType) {
  Figure firstFrame, moves, toInterest, loanYear, bondIntro, calculatorOpen, calculatorClose;
  int moveCount = 0;
  std::vector<double> startMs;
  std::vector<double> residentKb;
  const BenchHome home;
  for (auto _ : state) {
    ProgramOnPseudoTerminal session(Start(ProgramCommand(), terminalType, home));
    const std::size_t firstBytes = session.readUntil(AtHome);
    firstFrame.add(firstBytes, MinimumBytes(nullptr, session.terminal()));
    startMs.push_back(MillisecondsToFirstFrame(session));
    residentKb.push_back(static_cast<double>(session.residentKilobytes()));

    Driver d(session);
    d.moveOver(kSupplementalMenu, moves, moveCount);
    d.measure(toInterest, "1", [](const TerminalModel& t) {
      return RowHas(t, 8, "INTEREST RATE PROGRAM") && LitItem(t, kInterestMenu) >= 0;
    });
    d.moveOver(kInterestMenu, moves, moveCount);

    // A loan of two years on the screen: the first year's page, then the second's.
    d.change("1", [](const TerminalModel& t) { return RowHas(t, 8, "SELECT PRESENTATION"); });
    d.change("1", [](const TerminalModel& t) { return RowHas(t, 10, "WHAT IS THE PRINCIPAL AMOUNT OF THE LOAN"); });
    d.change("10000\r12\r2\r",
             [](const TerminalModel& t) { return RowHas(t, 20, "YEAR 1") && RowHas(t, 21, "PRESS ANY KEY"); });
    d.measure(loanYear, " ", [](const TerminalModel& t) { return ScreenHas(t, "YEAR 2"); });

    // Home again, then the bond program's introduction and its first prompt.
    d.change("\x1bOP", AtHome);
    d.change("2", [](const TerminalModel& t) { return RowHas(t, 16, "PRESS ENTER TO CONTINUE"); });
    d.measure(bondIntro, "\r", [](const TerminalModel& t) { return RowHas(t, 10, "ENTER THE BOND DESCRIPTION"); });

    // The calculator over the home screen (F1 at a prompt acts once the entry ends), and X back.
    d.change("\x1bOP\r", AtHome);
    d.measure(calculatorOpen, "\x1b[18~", [](const TerminalModel& t) { return RowHas(t, 6, "CALCULATOR"); });
    d.measure(calculatorClose, "x", AtHome);
  }
  const double runs = static_cast<double>(state.iterations());
  Report(state, "first_frame", firstFrame, runs);
  Report(state, "move", moves, moveCount);
  Report(state, "home_to_interest", toInterest, runs);
  Report(state, "loan_year_page", loanYear, runs);
  Report(state, "bond_intro", bondIntro, runs);
  Report(state, "calculator_open", calculatorOpen, runs);
  Report(state, "calculator_close", calculatorClose, runs);
  state.counters["start_ms"] = Median(startMs);
  state.counters["rss_kb"] = Median(residentKb);
}

// dialog's menu with the home screen's items, the same way: the first frame and a move down each.
// Each start of dialog is followed by one of the program, so that both meet the same load.
void BM_Dialog(benchmark::State& state, const std::string& terminalType) {
  if (!std::filesystem::exists("/usr/bin/dialog")) {
    state.SkipWithError("dialog is not installed");
    return;
  }
  const std::vector<std::string> command = {"/usr/bin/dialog",
                                            "--menu",
                                            "KALVENDORMATICS SUPPLEMENTAL PROGRAMS",
                                            "16",
                                            "60",
                                            "5",
                                            "1",
                                            "FOR INTEREST RATE PROGRAMS",
                                            "2",
                                            "FOR BOND DURATION CALCULATION",
                                            "3",
                                            "FOR STOCK RUNNING AVERAGES",
                                            "M",
                                            "KALVENDORMATICS MAIN PROGRAM",
                                            "S",
                                            "EXIT (RETURN TO SYSTEM)"};
  Figure firstFrame, moves;
  int moveCount = 0;
  std::vector<double> startMs, programStartMs;
  std::vector<double> residentKb;
  const BenchHome home;
  for (auto _ : state) {
    {
      ProgramOnPseudoTerminal session(Start(command, terminalType, home));
      const std::size_t firstBytes = session.readUntil(nullptr);
      firstFrame.add(firstBytes, MinimumBytes(nullptr, session.terminal()));
      startMs.push_back(MillisecondsToFirstFrame(session));
      residentKb.push_back(static_cast<double>(session.residentKilobytes()));
      Driver d(session);
      for (int i = 0; i < 4; ++i, ++moveCount) d.measure(moves, kDown, nullptr);
    }
    ProgramOnPseudoTerminal program(Start(ProgramCommand(), terminalType, home));
    program.readUntil(AtHome);
    programStartMs.push_back(MillisecondsToFirstFrame(program));
  }
  Report(state, "first_frame", firstFrame, static_cast<double>(state.iterations()));
  Report(state, "move", moves, moveCount);
  state.counters["start_ms"] = Median(startMs);
  state.counters["suplprog_start_ms"] = Median(programStartMs);
  state.counters["rss_kb"] = Median(residentKb);
}

BENCHMARK_CAPTURE(BM_WholeProgram, tmux_256color, std::string("tmux-256color"))
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeProgram, xterm_256color, std::string("xterm-256color"))
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dialog, tmux_256color, std::string("tmux-256color"))
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dialog, xterm_256color, std::string("xterm-256color"))
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace supl
