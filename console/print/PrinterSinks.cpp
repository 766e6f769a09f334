#include "console/print/PrinterSinks.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "console/base/ChildProcess.h"
#include "console/base/Deadline.h"
#include "console/base/Errors.h"
#include "console/files/DataRoot.h"

namespace supl {

namespace {

// The keys are looked at this often while a printer keeps the program waiting.
constexpr std::chrono::milliseconds kWaitSlice{50};
// How long a report that was left unfinished may take to go on its way, without any key acting.
constexpr std::chrono::milliseconds kAbandonGrace{250};
// A report for a file is collected up to this size and appended in one write, so that reports of
// two programs printing at once never mix; a longer one goes on in pieces with the file locked.
constexpr std::size_t kFileReportChunk = std::size_t{1} << 20;

enum class SinkKind { File, Device, Command };

struct ParsedSpec {
  SinkKind kind;
  std::string target;
};

ParsedSpec ParseSpec(const std::string& spec) {
  for (const auto& [prefix, kind] : {std::pair{"file:", SinkKind::File}, std::pair{"dev:", SinkKind::Device},
                                     std::pair{"cmd:", SinkKind::Command}}) {
    const std::string_view name(prefix);
    if (spec.size() > name.size() && spec.compare(0, name.size(), name) == 0) {
      std::string target = spec.substr(name.size());
      // A path starts at the home directory after "~/", as in the shell; a command is the shell's.
      if (kind != SinkKind::Command) target = WithHomeExpanded(target).string();
      return {kind, std::move(target)};
    }
  }
  throw std::invalid_argument("unknown printer \"" + spec + "\": use file:PATH, dev:PATH or cmd:COMMAND");
}

std::chrono::milliseconds PrinterTimeout() {
  const char* text = std::getenv("SUPLPROG_PRINTER_TIMEOUT");
  if (text == nullptr || *text == '\0') return kDefaultPrinterTimeout;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  // A day is far beyond any printer; the bound keeps the milliseconds countable.
  if (*end != '\0' || !(seconds > 0) || seconds > 86400) {
    throw std::invalid_argument("SUPLPROG_PRINTER_TIMEOUT \"" + std::string(text) +
                                "\": give the printer time-out in seconds, e.g. 30");
  }
  return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
}

// One slice of a wait for the descriptor, then the keys; error 24 once the deadline has passed.
void WaitSlice(int fd, short events, const Deadline& deadline, const PrinterWait& whileWaiting) {
  if (deadline.passed()) RaiseError(kErrDeviceTimeout);
  pollfd watched{fd, events, 0};
  ::poll(&watched, 1, deadline.sliceMs(kWaitSlice));
  if (whileWaiting) whileWaiting();
}

// Writes all bytes to a non-blocking descriptor. A printer that takes none for the whole time-out
// is error 24; `stillReading`, asked while the printer takes nothing, raises what it finds wrong.
void WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout, const PrinterWait& whileWaiting,
              const std::function<void()>& stillReading = {}) {
  Deadline deadline(timeout);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = Deadline(timeout);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (stillReading) stillReading();
      WaitSlice(fd, POLLOUT, deadline, whileWaiting);
      continue;
    }
    RaiseError(PrinterErrorCode(n < 0 ? errno : EIO));
  }
}

// A file or device, opened at the first byte of a report and closed at its end. A file takes each
// report whole (see kFileReportChunk); a device gets the bytes as they come.
class PathSink final : public PrinterSink {
 public:
  PathSink(std::string path, SinkKind kind, std::chrono::milliseconds timeout, PrinterWait whileWaiting)
      : path_(std::move(path)), kind_(kind), timeout_(timeout), whileWaiting_(std::move(whileWaiting)) {}
  ~PathSink() override { closeFd(); }

  void send(std::string_view bytes) override {
    failingCloses([&] {
      if (fd_ < 0) openFd();
      if (kind_ == SinkKind::Device) {
        WriteAll(fd_, bytes, timeout_, whileWaiting_);
        return;
      }
      collected_.append(bytes);
      if (collected_.size() >= kFileReportChunk) appendCollected(timeout_, whileWaiting_);
    });
  }

  void finishReport() override { endReport(timeout_, whileWaiting_); }
  void abandonReport() override { endReport(kAbandonGrace, {}); }

 private:
  void openFd() {
    const int flags = kind_ == SinkKind::File ? O_WRONLY | O_CREAT | O_APPEND : O_WRONLY;
    // Non-blocking, so that neither a FIFO without a reader nor a device that stalls can hold the
    // program beyond the time-out.
    fd_ = ::open(path_.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) RaiseError(kErrDeviceFault);
  }

  void endReport(std::chrono::milliseconds timeout, const PrinterWait& whileWaiting) {
    if (fd_ < 0) return;
    failingCloses([&] { appendCollected(timeout, whileWaiting); });
    closeFd();
  }

  // The file stays locked from the first piece of a report to its end.
  void appendCollected(std::chrono::milliseconds timeout, const PrinterWait& whileWaiting) {
    if (collected_.empty()) return;
    if (!locked_) lock(timeout, whileWaiting);
    WriteAll(fd_, collected_, timeout, whileWaiting);
    collected_.clear();
  }

  void lock(std::chrono::milliseconds timeout, const PrinterWait& whileWaiting) {
    const Deadline deadline(timeout);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) RaiseError(PrinterErrorCode(errno));
      WaitSlice(-1, 0, deadline, whileWaiting);
    }
    locked_ = true;
  }

  // A failed report is over: nothing of it is kept for the next one.
  template <typename Action>
  void failingCloses(Action action) {
    try {
      action();
    } catch (const BasicError&) {
      closeFd();
      throw;
    }
  }

  void closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    locked_ = false;
    collected_.clear();
  }

  std::string path_;
  SinkKind kind_;
  std::chrono::milliseconds timeout_;
  PrinterWait whileWaiting_;
  int fd_ = -1;
  bool locked_ = false;
  std::string collected_;
};

// A spooler command that receives one report on its standard input. Its output and error output
// are appended to the printer log, and so is the reason when its job fails.
class CommandSink final : public PrinterSink {
 public:
  CommandSink(std::string command, const PrinterSettings& settings, PrinterWait whileWaiting)
      : command_(std::move(command)),
        log_(settings.log),
        timeout_(settings.timeout),
        whileWaiting_(std::move(whileWaiting)) {}

  void send(std::string_view bytes) override {
    if (!child_) start();
    try {
      WriteAll(child_->input(), bytes, timeout_, whileWaiting_, [this] {
        if (child_->exitStatus()) RaiseError(kErrDeviceFault);
      });
    } catch (const BasicError& error) {
      fail(error.code(), error.code() == kErrDeviceTimeout ? "took no bytes for the whole time-out"
                                                           : "ended before it had read the report");
    }
  }

  void finishReport() override {
    if (!child_) return;
    child_->closeInput();
    const std::optional<int> status = waitForExit(Deadline(timeout_), whileWaiting_);
    if (!status) fail(kErrDeviceTimeout, "did not end within the time-out");
    if (*status != 0) fail(kErrDeviceFault, "ended with status " + std::to_string(*status));
    if (const std::size_t unread = child_->unreadInput(); unread > 0) {
      fail(kErrDeviceFault, "ended with " + std::to_string(unread) + " bytes of the report unread");
    }
    child_.reset();  // also ends what the command left running
  }

  void abandonReport() override {
    if (!child_) return;
    child_->closeInput();
    waitForExit(Deadline(kAbandonGrace), {});
    child_.reset();
  }

 private:
  void start() {
    const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    try {
      child_ = std::make_unique<ChildProcess>(command_, log);
    } catch (const BasicError&) {
      if (log >= 0) ::close(log);
      writeLog("could not be started");
      throw;
    }
    if (log >= 0) ::close(log);
  }

  // Waits in slices that start short, so that a command that ends at once is not kept waiting for.
  std::optional<int> waitForExit(const Deadline& deadline, const PrinterWait& whileWaiting) {
    for (auto slice = std::chrono::milliseconds(1);; slice = std::min(slice * 2, kWaitSlice)) {
      if (std::optional<int> status = child_->exitStatus()) return status;
      if (deadline.passed()) return std::nullopt;
      ::poll(nullptr, 0, deadline.sliceMs(slice));
      if (whileWaiting) whileWaiting();
    }
  }

  [[noreturn]] void fail(int code, const std::string& reason) {
    child_.reset();
    writeLog(reason);
    RaiseError(code);
  }

  void writeLog(const std::string& reason) const {
    const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    const std::string line = stamp + ("suplprog: printer command \"" + command_ + "\" " + reason + "\n");
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
  }

  std::string command_;
  std::filesystem::path log_;
  std::chrono::milliseconds timeout_;
  PrinterWait whileWaiting_;
  std::unique_ptr<ChildProcess> child_;
};

}  // namespace

int PrinterErrorCode(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file-size limit, met as a full disk is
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
  if (const char* env = std::getenv("SUPLPROG_PRINTER"); env && *env) return env;
  return "file:" + (root / "PRINTOUT.PRN").string();
}

PrinterSettings ChoosePrinterSettings(const std::string& printerOption, const std::filesystem::path& root) {
  PrinterSettings settings{ChoosePrinterSpec(printerOption, root), PrinterTimeout(), root / kPrinterLogName};
  ParseSpec(settings.spec);
  return settings;
}

std::unique_ptr<PrinterSink> MakePrinterSink(const PrinterSettings& settings, PrinterWait whileWaiting) {
  ParsedSpec parsed = ParseSpec(settings.spec);
  if (parsed.kind == SinkKind::Command) {
    return std::make_unique<CommandSink>(std::move(parsed.target), settings, std::move(whileWaiting));
  }
  return std::make_unique<PathSink>(std::move(parsed.target), parsed.kind, settings.timeout, std::move(whileWaiting));
}

}  // namespace supl
