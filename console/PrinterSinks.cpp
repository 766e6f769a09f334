/*
 * Picks the printer from the settings and carries report bytes to a file, a device or a shell
 * command. Both sinks open their target at the first send and let go of it in finishReport, so
 * each report gets its own open or its own process. Bytes go out through WriteAll, and failures of
 * the system calls surface as BasicError codes.
 */
#include "console/PrinterSinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "console/DataRoot.h"
#include "console/Errors.h"

namespace supl {

namespace {

constexpr int kDeviceTimeoutMs = 30000;

// Writes all bytes, waiting at most the time-out for a device that does not take them.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    // A signal interrupted the write before any byte was taken, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // Seen on non-blocking descriptors, as dev: opens them. The time-out covers one stall, not the
    // whole report: each wait starts again at 30000 ms.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      const int ready = ::poll(&p, 1, kDeviceTimeoutMs);
      if (ready == 0) RaiseError(kErrDeviceTimeout);
      if (ready < 0 && errno != EINTR) RaiseError(kErrDeviceIo);
      continue;
    }
    // A write that takes 0 bytes counts as EIO, so the loop cannot spin without progress.
    RaiseError(PrinterErrorCode(n < 0 ? errno : EIO));
  }
}

// A file or device, opened at the first byte of a report and closed at its end.
class PathSink final : public PrinterSink {
 public:
  PathSink(std::string path, int flags) : path_(std::move(path)), flags_(flags) {}
  ~PathSink() override { closeFd(); }

  void send(std::string_view bytes) override {
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), flags_ | O_CLOEXEC | O_NOCTTY, 0644);
      if (fd_ < 0) RaiseError(kErrDeviceFault);
    }
    WriteAll(fd_, bytes);
  }

  void finishReport() override { closeFd(); }

 private:
  void closeFd() {
    if (fd_ >= 0) ::close(fd_);
    // The next send sees -1 and opens the path again.
    fd_ = -1;
  }

  std::string path_;
  int flags_;
  int fd_ = -1;
};

// A spooler command that receives one report on its standard input.
class CommandSink final : public PrinterSink {
 public:
  explicit CommandSink(std::string command) : command_(std::move(command)) {}
  ~CommandSink() override {
    try {
      finishReport();
    } catch (const BasicError&) {
      // The report is over either way; the user already saw its end.
    }
  }

  void send(std::string_view bytes) override {
    if (pid_ < 0) start();
    WriteAll(pipe_, bytes);
  }

  void finishReport() override {
    if (pid_ < 0) return;
    ::close(pipe_);
    // The pipe is closed before this wait, since a command that reads to the end of its input
    // would otherwise never finish.
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Cleared before the status check can throw, so that a later call, also the destructor's,
    // finds no report open.
    pid_ = -1;
    pipe_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) RaiseError(kErrDeviceFault);
  }

 private:
  void start() {
    // A spooler that ends early must show as a printer fault, not end this program.
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    // Close-on-exec keeps the write end out of the command, which would otherwise hold its own
    // input open; the copy that dup2 puts on standard input does not inherit the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) RaiseError(kErrDeviceFault);
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      RaiseError(kErrDeviceFault);
    }
    if (pid == 0) {
      ::dup2(fds[0], STDIN_FILENO);
      const int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
      }
      ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[0]);
    pipe_ = fds[1];
    pid_ = pid;
  }

  std::string command_;
  pid_t pid_ = -1;
  int pipe_ = -1;
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// EPIPE can arrive here as an error because CommandSink ignores SIGPIPE before its first write.
int PrinterErrorCode(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
      return kErrOutOfPaper;
    case ETIMEDOUT:
      return kErrDeviceTimeout;
    case EIO:
    case EPIPE:
    case EACCES:
    case EROFS:
    case ENXIO:
    case ENODEV:
    case EBADF:
      return kErrDeviceFault;
    default:
      return kErrDeviceIo;
  }
}

std::string ChoosePrinterSpec(const std::string& printerOption, const std::filesystem::path& root) {
  if (!printerOption.empty()) return printerOption;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("SUPLPROG_PRINTER"); env && *env) return env;
  return "file:" + (root / "PRINTOUT.PRN").string();
}

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& spec) {
  // The size test turns away a bare "file:" with no path, which then ends at the throw below.
  if (StartsWith(spec, "file:") && spec.size() > 5) {
    return std::make_unique<PathSink>(WithHomeExpanded(spec.substr(5)).string(), O_WRONLY | O_CREAT | O_APPEND);
  }
  if (StartsWith(spec, "dev:") && spec.size() > 4) {
    // Without O_CREAT a mistyped device name fails at the first send instead of leaving a regular
    // file there; O_NONBLOCK is what brings the time-out in WriteAll into play.
    return std::make_unique<PathSink>(WithHomeExpanded(spec.substr(4)).string(), O_WRONLY | O_NONBLOCK);
  }
  if (StartsWith(spec, "cmd:") && spec.size() > 4) return std::make_unique<CommandSink>(spec.substr(4));
  throw std::invalid_argument("unknown printer \"" + spec + "\": use file:PATH, dev:PATH or cmd:COMMAND");
}

}  // namespace supl
