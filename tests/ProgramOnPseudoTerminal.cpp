/*
 * Runs a child program on the slave side of a pseudo-terminal and follows it from the master. What
 * the child writes passes through drain() into the terminal model, which readUntil() and
 * screenText() then inspect, while /proc tells whether the child is blocked for input. Once
 * waitForEnd() has reaped the child, status_ is set and the destructor no longer signals it.
 */
#include "tests/ProgramOnPseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/TerminalDescription.h"

namespace supl::testing {

namespace {

// In the child: its environment, then the program in its place.
[[noreturn]] void StartProgram(const ProgramStart& start, std::vector<char*>& argv) {
  setenv("TERM", start.terminalType.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("HOME", start.home.c_str(), 1);
  setenv("SUPLPROG_ROOT", (start.home / "root").c_str(), 1);
  // Set last and overwriting, so an entry here replaces a value set above, TERM or SUPLPROG_ROOT
  // included.
  for (const auto& [name, value] : start.environment) setenv(name.c_str(), value.c_str(), 1);
  execvp(argv[0], argv.data());
  // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied from
  // the test process.
  _exit(127);
}

}  // namespace

ProgramOnPseudoTerminal::ProgramOnPseudoTerminal(const ProgramStart& start)
    : terminal_(kRows, kColumns, CapabilitiesOf(start.terminalType.c_str()).eraseKeepsColour) {
  std::vector<char*> argv;
  for (const std::string& word : start.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  winsize size{kRows, kColumns, 0, 0};
  started_ = Clock::now();
  if (start.controllingTerminal) {
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) StartProgram(start, argv);
  } else {
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      // A session of its own without a controlling terminal; dup2 does not make one.
      setsid();
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      close(slave);
      // A master still open in the child would keep the terminal alive after hangUp() closes the
      // parent's.
      close(master_);
      StartProgram(start, argv);
    }
    close(slave);
  }
  // drain() reads until nothing is left, which on a blocking master would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

ProgramOnPseudoTerminal::~ProgramOnPseudoTerminal() {
  // A reaped pid may already belong to another process, so it must not be killed.
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

std::size_t ProgramOnPseudoTerminal::readUntil(const std::function<bool(const TerminalModel&)>& wanted,
                                               Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t bytes = 0;
  for (;;) {
    bytes += drain();
    // The program may write between the first drain and its wait for a key; if the second drain
    // finds bytes, the loop judges the newer screen.
    if ((wanted ? wanted(terminal_) : bytes > 0) && waitsForKey() && drain() == 0) return bytes;
    if (Clock::now() > deadline) throw std::runtime_error("the screen did not come:\n" + screenText());
    pollfd readable{master_, POLLIN, 0};
    // At most 1 ms, since the program can start waiting for a key without writing anything more.
    poll(&readable, 1, 1);
  }
}

void ProgramOnPseudoTerminal::type(const std::string& keys) {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) throw std::runtime_error("typing");
}

void ProgramOnPseudoTerminal::hangUp() {
  close(master_);
  master_ = -1;
}

std::optional<int> ProgramOnPseudoTerminal::waitForEnd(Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The raw wait status: an exit code of 3 arrives as 768.
      status_ = status;
    } else if (Clock::now() > deadline) {
      return std::nullopt;
    } else {
      // Unread output could fill the terminal's buffer and block the program before its end.
      if (master_ >= 0) drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return status_;
}

std::string ProgramOnPseudoTerminal::screenText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += terminal_.rowText(row) + "\n";
  return text;
}

long ProgramOnPseudoTerminal::residentKilobytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // "VmRSS:    5124 kB" gives 5124: stol skips the blanks and stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

bool ProgramOnPseudoTerminal::waitsForKey() const {
  std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
  std::string number;
  call >> number;
  // x86-64 call numbers, compared as text because the file reads "running" when the process is not
  // blocked.
  return number == "0" || number == "7" || number == "23" || number == "270" || number == "271";
}

std::size_t ProgramOnPseudoTerminal::drain() {
  std::size_t bytes = 0;
  char buffer[8192];
  for (;;) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    // No data for now and a closed slave side both end the loop here.
    if (count <= 0) return bytes;
    terminal_.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
    bytes += static_cast<std::size_t>(count);
    lastByte_ = Clock::now();
  }
}

bool RowHas(const TerminalModel& terminal, int row, const std::string& text) {
  return terminal.rowText(row).find(text) != std::string::npos;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool ScreenHas(const TerminalModel& terminal, const std::string& text) {
  for (int row = 1; row <= terminal.rows(); ++row) {
    if (RowHas(terminal, row, text)) return true;
  }
  return false;
}

}  // namespace supl::testing
