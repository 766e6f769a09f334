#include "console/print/PrinterSinks.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "console/base/ChildProcess.h"
#include "console/base/Deadline.h"
#include "console/base/Errors.h"
#include "console/files/DataRoot.h"
#include "console/files/FileReplace.h"
#include "console/print/PdfDocument.h"

namespace supl {

namespace {

// The keys are looked at this often while a printer keeps the program waiting.
constexpr std::chrono::milliseconds kWaitSlice{50};
// How long a report that was left unfinished may take to go on its way, without any key acting.
constexpr std::chrono::milliseconds kAbandonGrace{250};
// A report for a file is collected up to this size and appended in one write, so that reports of
// two programs printing at once never mix; a longer one goes on in pieces with the file locked.
constexpr std::size_t kFileReportChunk = std::size_t{1} << 20;

enum class SinkKind { File, Device, Command, Pdf, Spooler, Text };

struct ParsedSpec {
  SinkKind kind;
  std::string target;
};

ParsedSpec ParseSpec(const std::string& spec) {
  for (const auto& [prefix, kind] :
       {std::pair{"file:", SinkKind::File}, std::pair{"dev:", SinkKind::Device}, std::pair{"cmd:", SinkKind::Command},
        std::pair{"pdf:", SinkKind::Pdf}, std::pair{"lp:", SinkKind::Spooler}, std::pair{"text:", SinkKind::Text}}) {
    const std::string_view name(prefix);
    // lp: alone is the spooler's default destination; every other kind needs its target.
    const bool targetGiven = spec.size() > name.size() || kind == SinkKind::Spooler;
    if (targetGiven && spec.compare(0, name.size(), name) == 0) {
      std::string target = spec.substr(name.size());
      // A path starts at the home directory after "~/", as in the shell; a command is the shell's.
      if (kind != SinkKind::Command && kind != SinkKind::Spooler) target = WithHomeExpanded(target).string();
      return {kind, std::move(target)};
    }
  }
  throw std::invalid_argument("unknown printer \"" + spec +
                              "\": use pdf:PATH, lp:, lp:DESTINATION, text:PATH, file:PATH, dev:PATH or cmd:COMMAND");
}

Paper PaperNamed(std::string name) {
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "letter") return Paper::Letter;
  if (name == "a4") return Paper::A4;
  throw std::invalid_argument("paper \"" + name + "\": use letter or a4");
}

// The first word of the paper file that is no comment; empty when there is none. The paper is
// chosen at every start, so the file is read through the C library: a C++ stream would set up the
// whole C++ locale first, paging its code in for a word.
std::string PaperFileWord(const std::filesystem::path& paperFile) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";  // white space as the C locale has it
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(paperFile.c_str(), "r"), &std::fclose);
  if (!file) return {};
  std::string line;
  for (int c = 0; c != EOF;) {
    c = std::getc(file.get());
    if (c != '\n' && c != EOF) {
      line.push_back(static_cast<char>(c));
      continue;
    }
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start != std::string::npos && line[start] != '#')
      return line.substr(start, line.find_first_of(kBlanks, start) - start);
    line.clear();
  }
  return {};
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
// report whole (see kFileReportChunk), after `separator` when it already holds something; a device
// gets the bytes as they come.
class PathSink final : public PrinterSink {
 public:
  PathSink(std::string path, SinkKind kind, const PrinterSettings& settings, PrinterWait whileWaiting,
           std::string separator = {})
      : path_(std::move(path)),
        kind_(kind),
        timeout_(settings.timeout),
        followLinks_(settings.followLinks),
        whileWaiting_(std::move(whileWaiting)),
        separator_(std::move(separator)) {}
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
    const int flags =
        (kind_ == SinkKind::File ? O_WRONLY | O_CREAT | O_APPEND : O_WRONLY) | (followLinks_ ? 0 : O_NOFOLLOW);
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
    if (!locked_) {
      lock(timeout, whileWaiting);
      struct stat file {};
      if (!separator_.empty() && ::fstat(fd_, &file) == 0 && file.st_size > 0) collected_.insert(0, separator_);
    }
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
  bool followLinks_;
  PrinterWait whileWaiting_;
  std::string separator_;
  int fd_ = -1;
  bool locked_ = false;
  std::string collected_;
};

// A spooler command that receives one report on its standard input. Its output and error output
// are appended to the printer log, and so is the reason when its job fails. A command whose output
// is kept (lp) writes it to memory first, so that what it said about a failed job can be shown.
class CommandSink final : public PrinterSink {
 public:
  enum class Output { ToLog, Kept };

  CommandSink(std::string command, const PrinterSettings& settings, PrinterWait whileWaiting,
              Output output = Output::ToLog)
      : command_(std::move(command)),
        log_(settings.log),
        timeout_(settings.timeout),
        whileWaiting_(std::move(whileWaiting)),
        output_(output) {}
  ~CommandSink() override {
    if (kept_ >= 0) ::close(kept_);
  }
  CommandSink(const CommandSink&) = delete;
  CommandSink& operator=(const CommandSink&) = delete;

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
    logKeptOutput();
  }

  void abandonReport() override {
    if (!child_) return;
    child_->closeInput();
    waitForExit(Deadline(kAbandonGrace), {});
    child_.reset();
    logKeptOutput();
  }

  // Why the last job failed: the command's own words where it kept them, else the reason.
  const std::string& failure() const { return failure_; }

 private:
  void start() {
    const int log = output_ == Output::Kept ? ::memfd_create("printer-output", MFD_CLOEXEC) : openLog();
    try {
      child_ = std::make_unique<ChildProcess>(command_, log);
    } catch (const BasicError&) {
      if (log >= 0) ::close(log);
      writeLog("could not be started");
      failure_ = "\"" + command_ + "\" could not be started";
      throw;
    }
    if (output_ == Output::Kept) {
      kept_ = log;
    } else if (log >= 0) {
      ::close(log);
    }
  }

  int openLog() const {
    return ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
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
    const std::string said = logKeptOutput();
    failure_ = said.empty() ? "\"" + command_ + "\" " + reason : said;
    writeLog(reason);
    RaiseError(code);
  }

  // Appends what the command wrote to the log and returns it without its last line end.
  std::string logKeptOutput() {
    if (kept_ < 0) return {};
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(kept_, buffer, sizeof buffer, at);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    ::close(kept_);
    kept_ = -1;
    appendToLog(text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  void writeLog(const std::string& reason) const {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    appendToLog(stamp + ("suplprog: printer command \"" + command_ + "\" " + reason + "\n"));
  }

  // The log is only a help to the user: a log that cannot be written loses the text.
  void appendToLog(std::string_view text) const {
    const int fd = openLog();
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
  }

  std::string command_;
  std::filesystem::path log_;
  std::chrono::milliseconds timeout_;
  PrinterWait whileWaiting_;
  Output output_;
  int kept_ = -1;  // where a kept command's output goes
  std::string failure_;
  std::unique_ptr<ChildProcess> child_;
};

// One report, all of it at once, to a sink that carries sheets on: ended as finished, or as
// abandoned without keeping the user waiting.
void SendWholeReport(PrinterSink& sink, std::string_view bytes, bool abandoned) {
  sink.send(bytes);
  if (abandoned) {
    sink.abandonReport();
  } else {
    sink.finishReport();
  }
}

// A report as a PCL printer lays it out on sheets, handed on whole at its end (also when it was
// left unfinished: what was printed so far). A report with nothing on paper hands on nothing.
// Keeps the reasons of failed reports for the user.
class SheetSink : public PrinterSink {
 public:
  explicit SheetSink(Paper paper) : paper_(paper) {}

  void send(std::string_view bytes) override { report_.append(bytes); }
  void nameReport(std::string_view name) override { title_ = name; }
  void finishReport() override { handOnReport(false); }
  void abandonReport() override { handOnReport(true); }
  std::vector<std::string> failures() const override { return failures_; }

 protected:
  // The sheets of one report; `abandoned`: without keeping the user waiting.
  virtual void handOn(const std::vector<PrintedPage>& pages, bool abandoned) = 0;

  Paper paper() const { return paper_; }
  const std::string& title() const { return title_; }

  // The report failed: the reason is kept and the printer's error raised.
  [[noreturn]] void fail(int code, const std::string& reason) {
    const std::string report = title_.empty() ? "a report" : "the report \"" + title_ + "\"";
    failures_.push_back(report + " was not printed: " + reason);
    RaiseError(code);
  }

 private:
  void handOnReport(bool abandoned) {
    const std::vector<PrintedPage> pages = PrintedPages(std::exchange(report_, {}), paper_);
    if (!pages.empty()) handOn(pages, abandoned);
    title_.clear();
  }

  Paper paper_;
  std::string report_;
  std::string title_;
  std::vector<std::string> failures_;
};

// Each report a PDF at the path, replaced in one step.
class PdfSink final : public SheetSink {
 public:
  PdfSink(std::string path, Paper paper) : SheetSink(paper), path_(std::move(path)) {}

 private:
  void handOn(const std::vector<PrintedPage>& pages, bool) override {
    try {
      ReplaceFile(path_, PdfOfPages(pages, paper(), title()));
    } catch (const std::system_error& error) {
      // A file that cannot be written is a printer off line, as for the other sinks; a full disk
      // is out of paper.
      const int code = PrinterErrorCode(error.code().value());
      fail(code == kErrOutOfPaper ? code : kErrDeviceFault, error.what());
    } catch (const std::runtime_error& error) {
      fail(kErrDeviceFault, error.what());
    }
  }

  std::string path_;
};

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Each report's PDF sent through lp to the destination (empty: the spooler's default), titled with
// the report's name, on the paper of the PDF.
class SpoolerSink final : public SheetSink {
 public:
  SpoolerSink(std::string destination, const PrinterSettings& settings, PrinterWait whileWaiting)
      : SheetSink(settings.paper),
        destination_(std::move(destination)),
        settings_(settings),
        whileWaiting_(std::move(whileWaiting)) {}

  void abandonReport() override {
    if (job_) job_->abandonReport();
    job_.reset();
    SheetSink::abandonReport();
  }

 private:
  void handOn(const std::vector<PrintedPage>& pages, bool abandoned) override {
    std::string pdf;
    try {
      pdf = PdfOfPages(pages, paper(), title());
    } catch (const std::runtime_error& error) {
      fail(kErrDeviceFault, error.what());
    }
    job_ = std::make_unique<CommandSink>(command(), settings_, abandoned ? PrinterWait{} : whileWaiting_,
                                         CommandSink::Output::Kept);
    try {
      SendWholeReport(*job_, pdf, abandoned);
    } catch (const BasicError& error) {
      const std::string reason = job_->failure();
      job_.reset();
      fail(error.code(), reason);
    }
    job_.reset();
  }

  std::string command() const {
    std::string command = "exec lp -t " + ShellQuoted(title().empty() ? "suplprog" : title());
    command += paper() == Paper::A4 ? " -o media=A4" : " -o media=Letter";
    if (!destination_.empty()) command += " -d " + ShellQuoted(destination_);
    return command;
  }

  std::string destination_;
  PrinterSettings settings_;
  PrinterWait whileWaiting_;
  std::unique_ptr<CommandSink> job_;  // the lp of the report being handed on
};

// Each report appended to a file as plain text, a form feed before it when the file holds
// something already.
class TextSink final : public SheetSink {
 public:
  TextSink(std::string path, const PrinterSettings& settings, PrinterWait whileWaiting)
      : SheetSink(settings.paper), file_(std::move(path), SinkKind::File, settings, std::move(whileWaiting), "\f") {}

 private:
  void handOn(const std::vector<PrintedPage>& pages, bool abandoned) override {
    SendWholeReport(file_, PagesAsText(pages), abandoned);
  }

  PathSink file_;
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

namespace {

// The printer the user named: the --printer value, else SUPLPROG_PRINTER; empty when none.
std::string NamedPrinterSpec(const std::string& printerOption) {
  if (!printerOption.empty()) return printerOption;
  if (const char* env = std::getenv("SUPLPROG_PRINTER"); env && *env) return env;
  return {};
}

}  // namespace

std::string ChoosePrinterSpec(const std::string& printerOption, const std::filesystem::path& root) {
  std::string named = NamedPrinterSpec(printerOption);
  return named.empty() ? "file:" + (root / "PRINTOUT.PRN").string() : named;
}

Paper ChoosePaper(const std::string& paperOption, const std::filesystem::path& paperFile) {
  if (!paperOption.empty()) return PaperNamed(paperOption);
  if (const char* env = std::getenv("SUPLPROG_PAPER"); env && *env) return PaperNamed(env);
  try {
    return PaperNamed(PaperFileWord(paperFile));
  } catch (const std::invalid_argument&) {
    return Paper::Letter;
  }
}

PrinterSettings ChoosePrinterSettings(const std::string& printerOption, const std::string& paperOption,
                                      const std::filesystem::path& root) {
  PrinterSettings settings{ChoosePrinterSpec(printerOption, root), PrinterTimeout(), root / kPrinterLogName,
                           ChoosePaper(paperOption)};
  settings.followLinks = !NamedPrinterSpec(printerOption).empty();
  ParseSpec(settings.spec);
  return settings;
}

std::unique_ptr<PrinterSink> MakePrinterSink(const PrinterSettings& settings, PrinterWait whileWaiting) {
  ParsedSpec parsed = ParseSpec(settings.spec);
  switch (parsed.kind) {
    case SinkKind::Command:
      return std::make_unique<CommandSink>(std::move(parsed.target), settings, std::move(whileWaiting));
    case SinkKind::Pdf:
      return std::make_unique<PdfSink>(std::move(parsed.target), settings.paper);
    case SinkKind::Spooler:
      return std::make_unique<SpoolerSink>(std::move(parsed.target), settings, std::move(whileWaiting));
    case SinkKind::Text:
      return std::make_unique<TextSink>(std::move(parsed.target), settings, std::move(whileWaiting));
    case SinkKind::File:
    case SinkKind::Device:
      break;
  }
  return std::make_unique<PathSink>(std::move(parsed.target), parsed.kind, settings, std::move(whileWaiting));
}

}  // namespace supl
