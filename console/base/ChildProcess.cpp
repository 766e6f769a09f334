#include "console/base/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "console/base/Errors.h"

namespace supl {

namespace {

// The process groups of the commands running now, for a signal handler to end; 0 marks a free
// slot. A command whose group finds no slot is still ended by its owner.
std::array<volatile std::sig_atomic_t, 8> g_runningGroups{};

void RegisterGroup(pid_t group) {
  for (auto& slot : g_runningGroups) {
    if (slot == 0) {
      slot = group;
      return;
    }
  }
}

void UnregisterGroup(pid_t group) {
  for (auto& slot : g_runningGroups) {
    if (slot == group) slot = 0;
  }
}

// This program ignores SIGPIPE and SIGXFSZ, and an ignored signal stays ignored across exec; the
// command gets the defaults, and no signal blocked here.
void GiveSignalsTheirDefaults() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (int signalNumber : {SIGPIPE, SIGXFSZ}) sigaction(signalNumber, &byDefault, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunCommand(const std::string& command, int inputFd, int outputFd) {
  setpgid(0, 0);
  dup2(inputFd, STDIN_FILENO);
  dup2(outputFd, STDOUT_FILENO);
  dup2(outputFd, STDERR_FILENO);
  GiveSignalsTheirDefaults();
  execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& command, int outputFd) {
  int output = outputFd >= 0 ? outputFd : open("/dev/null", O_WRONLY | O_CLOEXEC);
  int fds[2];
  if (output < 0 || pipe2(fds, O_CLOEXEC) != 0) {
    if (outputFd < 0) CloseIfOpen(output);
    RaiseError(kErrDeviceFault);
  }
  const pid_t pid = fork();
  if (pid == 0) RunCommand(command, fds[0], output);
  if (outputFd < 0) CloseIfOpen(output);
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    RaiseError(kErrDeviceFault);
  }
  // Also here, so that the group exists before anything is sent to it, whichever side runs first.
  setpgid(pid, pid);
  RegisterGroup(pid);
  pid_ = pid;
  keptReadEnd_ = fds[0];
  input_ = fds[1];
  fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() { endGroup(); }

void ChildProcess::closeInput() { CloseIfOpen(input_); }

std::optional<int> ChildProcess::exitStatus() {
  // Looked at without collecting it: while the shell is not collected its number, which names the
  // group, cannot be given to another process.
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_) {
    return std::nullopt;
  }
  return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

std::size_t ChildProcess::unreadInput() const {
  int bytes = 0;
  if (ioctl(keptReadEnd_, FIONREAD, &bytes) != 0) return 0;
  return static_cast<std::size_t>(bytes);
}

void ChildProcess::endGroup() {
  if (ended_) return;
  ended_ = true;
  kill(-pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  UnregisterGroup(pid_);
  CloseIfOpen(input_);
  CloseIfOpen(keptReadEnd_);
}

void EndChildProcessGroups() {
  for (auto& slot : g_runningGroups) {
    if (slot != 0) kill(-static_cast<pid_t>(slot), SIGKILL);
  }
}

}  // namespace supl
