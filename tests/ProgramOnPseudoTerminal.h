#pragma once
// A whole program started on a pseudo-terminal, as a terminal emulator starts it: the test plays
// the emulator on the master side and reads the screen through a small terminal model. Used by the
// whole-program benchmark and by the harness of a terminal that goes away.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/TerminalModel.h"

namespace supl::testing {

struct ProgramStart {
  std::vector<std::string> command{};
  std::string terminalType = "xterm-256color";
  // HOME, and SUPLPROG_ROOT as its directory "root" unless the command names a root.
  std::filesystem::path home{};
  std::vector<std::pair<std::string, std::string>> environment{};  // set in addition
  // false: the program has no controlling terminal, so that losing it sends no SIGHUP and only
  // its reads and writes find out (a program started under a detached session, for one).
  bool controllingTerminal = true;
};

class ProgramOnPseudoTerminal {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit ProgramOnPseudoTerminal(const ProgramStart& start);
  ~ProgramOnPseudoTerminal();  // kills what is still running
  ProgramOnPseudoTerminal(const ProgramOnPseudoTerminal&) = delete;
  ProgramOnPseudoTerminal& operator=(const ProgramOnPseudoTerminal&) = delete;

  // Reads until the screen is as wanted (none: anything) and the program waits for a key with all
  // it wrote read; returns the bytes read meanwhile. Throws when that does not come in time.
  std::size_t readUntil(const std::function<bool(const TerminalModel&)>& wanted,
                        Clock::duration timeout = std::chrono::seconds(20));
  void type(const std::string& keys);

  // The emulator's window is closed: the master side goes away, as it does when a terminal
  // emulator or a remote connection ends.
  void hangUp();
  // The program's wait status once it has ended, or nothing if it is still running after the time.
  std::optional<int> waitForEnd(Clock::duration timeout);

  pid_t pid() const { return pid_; }
  const TerminalModel& terminal() const { return terminal_; }
  std::string screenText() const;
  Clock::duration lastByteAfterStart() const { return lastByte_ - started_; }
  long residentKilobytes() const;
  // Blocked in a wait for input (read, poll, select and their kin), as /proc shows it.
  bool waitsForKey() const;

 private:
  std::size_t drain();

  TerminalModel terminal_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
  Clock::time_point started_;
  Clock::time_point lastByte_;
};

bool RowHas(const TerminalModel& terminal, int row, const std::string& text);
bool ScreenHas(const TerminalModel& terminal, const std::string& text);

}  // namespace supl::testing
