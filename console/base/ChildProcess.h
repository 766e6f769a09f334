#pragma once
// A shell command that takes a printed report: /bin/sh -c COMMAND in a process group of its own,
// so that the terminal's keys and signals never reach it and the whole group, with whatever it
// started, can be ended on every way out. Its standard input is a pipe, non-blocking on this side;
// its output and error output go where the caller says.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace supl {

class ChildProcess {
 public:
  // Error 25 when the command cannot be started. `outputFd` below 0: the output is thrown away.
  ChildProcess(const std::string& command, int outputFd);
  // Ends the group.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The write end of the command's input, or -1 once closed.
  int input() const { return input_; }
  // The command sees the end of its input.
  void closeInput();
  // The shell's exit status once it has ended (128 + the signal that ended it), without waiting.
  std::optional<int> exitStatus();
  // Bytes written to the input that the command has not read.
  std::size_t unreadInput() const;
  // Ends every process of the group at once and collects the shell.
  void endGroup();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int keptReadEnd_ = -1;  // this side's copy of the input's read end, to count what was not read
  bool ended_ = false;
};

// For a signal handler that ends the program: ends the group of every command still running.
// Async-signal-safe.
void EndChildProcessGroups();

}  // namespace supl
