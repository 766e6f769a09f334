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
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/TempDirectory.h"
#include "tests/TerminalDescription.h"
#include "tests/TerminalModel.h"

namespace supl {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRows = 25;
constexpr int kColumns = 80;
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

class PseudoTerminalSession {
 public:
  PseudoTerminalSession(const std::vector<std::string>& command, const std::string& terminalType, const BenchHome& home)
      : terminal_(kRows, kColumns, CapabilitiesOf(terminalType.c_str()).eraseKeepsColour) {
    winsize size{kRows, kColumns, 0, 0};
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) {
      setenv("TERM", terminalType.c_str(), 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("HOME", home.path().c_str(), 1);
      setenv("SUPLPROG_ROOT", (home.path() / "root").c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminalSession() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  PseudoTerminalSession(const PseudoTerminalSession&) = delete;
  PseudoTerminalSession& operator=(const PseudoTerminalSession&) = delete;

  // Reads until the screen is as wanted (none: anything) and the program waits for a key with all
  // it wrote read; returns the bytes read meanwhile.
  std::size_t readUntil(const std::function<bool(const TerminalModel&)>& wanted) {
    const auto deadline = Clock::now() + 20s;
    std::size_t bytes = 0;
    for (;;) {
      bytes += drain();
      if ((wanted ? wanted(terminal_) : bytes > 0) && waitsForKey() && drain() == 0) return bytes;
      if (Clock::now() > deadline) throw std::runtime_error("the screen did not come:\n" + screenText());
      pollfd readable{master_, POLLIN, 0};
      poll(&readable, 1, 1);
    }
  }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      throw std::runtime_error("typing");
  }

  const TerminalModel& terminal() const { return terminal_; }
  Clock::duration lastByteAfterStart() const { return lastByte_ - started_; }

  long residentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
  }

  std::string screenText() const {
    std::string text;
    for (int row = 1; row <= kRows; ++row) text += terminal_.rowText(row) + "\n";
    return text;
  }

 private:
  std::size_t drain() {
    std::size_t bytes = 0;
    char buffer[8192];
    for (;;) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) return bytes;
      terminal_.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
      bytes += static_cast<std::size_t>(count);
      lastByte_ = Clock::now();
    }
  }

  // Blocked in a wait for input (read, poll, select and their kin), as /proc shows it.
  bool waitsForKey() const {
    std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
    std::string number;
    call >> number;
    return number == "0" || number == "7" || number == "23" || number == "270" || number == "271";
  }

  TerminalModel terminal_;
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point started_;
  Clock::time_point lastByte_;
};

// ---- The program's screens ---------------------------------------------------------------------

bool RowHas(const TerminalModel& t, int row, const std::string& text) {
  return t.rowText(row).find(text) != std::string::npos;
}

bool ScreenHas(const TerminalModel& t, const std::string& text) {
  for (int row = 1; row <= t.rows(); ++row) {
    if (RowHas(t, row, text)) return true;
  }
  return false;
}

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

double MillisecondsToFirstFrame(const PseudoTerminalSession& session) {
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
  explicit Driver(PseudoTerminalSession& session) : session_(session) {}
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
  PseudoTerminalSession& session_;
};

std::vector<std::string> ProgramCommand() { return {ProgramPath().string()}; }

void BM_WholeProgram(benchmark::State& state, const std::string& terminalType) {
  Figure firstFrame, moves, toInterest, loanYear, bondIntro, calculatorOpen, calculatorClose;
  int moveCount = 0;
  std::vector<double> startMs;
  std::vector<double> residentKb;
  const BenchHome home;
  for (auto _ : state) {
    PseudoTerminalSession session(ProgramCommand(), terminalType, home);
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
      PseudoTerminalSession session(command, terminalType, home);
      const std::size_t firstBytes = session.readUntil(nullptr);
      firstFrame.add(firstBytes, MinimumBytes(nullptr, session.terminal()));
      startMs.push_back(MillisecondsToFirstFrame(session));
      residentKb.push_back(static_cast<double>(session.residentKilobytes()));
      Driver d(session);
      for (int i = 0; i < 4; ++i, ++moveCount) d.measure(moves, kDown, nullptr);
    }
    PseudoTerminalSession program(ProgramCommand(), terminalType, home);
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
