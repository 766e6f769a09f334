// The printer sinks: a file, a device and a spooler command, the device codes of their failures,
// and printers that never take a report or never end one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "console/base/Errors.h"
#include "console/print/PrinterSinks.h"
#include "tests/ErrorOf.h"
#include "tests/TempDirectory.h"

namespace supl {
namespace {

using namespace std::chrono_literals;

class PrinterSinks : public ::testing::Test {
 protected:
  PrinterSinks() : dir(testing::MakeTempDirectory("suplprog-printer")) {}
  ~PrinterSinks() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<PrinterSink> sink(const std::string& spec, PrinterWait whileWaiting = {}) const {
    return MakePrinterSink(PrinterSettings{spec, 300ms, dir / "PRINTER.LOG"}, std::move(whileWaiting));
  }
  std::string read(const std::string& name) const { return testing::FileContents(dir / name); }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // The process group of a command that wrote its shell's number to the file: false once every
  // process of it has ended (which takes the system a moment after a kill). A process that ended
  // is not counted while it waits to be collected, by an init that may never do it.
  bool groupRunning(const std::string& pidFile) const {
    const int group = std::atoi(read(pidFile).c_str());
    for (int tries = 0; tries < 100; ++tries) {
      if (!LivingMember(group)) return false;
      ::usleep(10000);
    }
    return true;
  }

  static bool LivingMember(int group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
      // After "pid (name)": the state, the parent and the process group.
      std::istringstream fields(line.substr(line.rfind(')') + 1));
      char state = 0;
      int parent = 0, processGroup = 0;
      fields >> state >> parent >> processGroup;
      if (processGroup == group && state != 'Z') return true;
    }
    return false;
  }

  std::filesystem::path dir;
};

TEST_F(PrinterSinks, AFileTakesEveryReportAppendedByteForByte) {
  const auto file = sink("file:" + path("OUT.PRN"));
  file->send(
      std::string("\x1b"
                  "E\r\n",
                  4));
  file->send(std::string("A\0B", 3));
  file->finishReport();
  file->send("NEXT\x0c");
  file->finishReport();
  EXPECT_EQ(read("OUT.PRN"), std::string("\x1b"
                                         "E\r\nA\0BNEXT\x0c",
                                         12));
}

TEST_F(PrinterSinks, ACommandGetsOneReportOnItsInput) {
  const auto command = sink("cmd:cat > " + path("JOB"));
  command->send("LINE 1\r\n");
  command->send("LINE 2\r\n");
  command->finishReport();
  EXPECT_EQ(read("JOB"), "LINE 1\r\nLINE 2\r\n");
  // A report left half done goes on as a job of its own, and the next report is another job.
  command->send("HALF");
  command->abandonReport();
  EXPECT_EQ(read("JOB"), "HALF");
  command->send("NEXT");
  command->finishReport();
  EXPECT_EQ(read("JOB"), "NEXT");
}

// As a shell would read them: ~/ is the home directory, for a file and for a device.
TEST_F(PrinterSinks, ALeadingTildeIsTheHomeDirectory) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home == nullptr ? "" : home;
  setenv("HOME", dir.c_str(), 1);
  const auto print = [this](const std::string& spec, std::string_view report) {
    const auto printer = sink(spec);
    printer->send(report);
    printer->finishReport();
  };
  print("file:~/OUT.PRN", "A");
  std::ofstream(dir / "DEVICE").close();  // a device is written to, never created
  print("dev:~/DEVICE", "D");
  std::filesystem::create_directory(dir / "~");
  print("file:" + (dir / "~" / "LITERAL").string(), "B");
  if (home == nullptr) {
    unsetenv("HOME");
  } else {
    setenv("HOME", savedHome.c_str(), 1);
  }
  EXPECT_EQ(read("OUT.PRN"), "A");
  EXPECT_EQ(read("DEVICE"), "D");
  EXPECT_EQ(read("~/LITERAL"), "B");
}

TEST_F(PrinterSinks, FailuresAreDeviceFaults) {
  const auto missingDirectory = sink("file:" + path("NO/OUT.PRN"));
  EXPECT_EQ(testing::ErrorOf([&] { missingDirectory->send("X"); }), kErrDeviceFault);
  const auto missingDevice = sink("dev:" + path("lp0"));
  EXPECT_EQ(testing::ErrorOf([&] { missingDevice->send("X"); }), kErrDeviceFault);
  const auto failingCommand = sink("cmd:cat >/dev/null; echo out of toner >&2; exit 3");
  failingCommand->send("X");
  EXPECT_EQ(testing::ErrorOf([&] { failingCommand->finishReport(); }), kErrDeviceFault);
  // What the command said and why its job failed stand in the log.
  EXPECT_NE(read("PRINTER.LOG").find("out of toner\n"), std::string::npos) << read("PRINTER.LOG");
  EXPECT_NE(read("PRINTER.LOG").find("ended with status 3"), std::string::npos) << read("PRINTER.LOG");
  // The next report starts a new job rather than writing to the failed one.
  failingCommand->send("X");
  EXPECT_EQ(testing::ErrorOf([&] { failingCommand->finishReport(); }), kErrDeviceFault);
}

TEST_F(PrinterSinks, BytesACommandNeverTookAreADeviceFault) {
  const std::string page(1 << 20, 'x');
  struct Case {
    const char* command;
    std::size_t bytes;
  };
  for (const Case& c : {Case{"exit 0", page.size() * 4}, Case{"head -c 10 >/dev/null", 100},
                        Case{"head -c 10 >/dev/null", page.size() * 4}}) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.bytes));
    const auto command = sink(std::string("cmd:") + c.command);
    EXPECT_EQ(testing::ErrorOf([&] {
                for (std::size_t sent = 0; sent < c.bytes; sent += page.size() / 1024) {
                  command->send(std::string_view(page).substr(0, std::min(page.size() / 1024, c.bytes - sent)));
                }
                command->finishReport();
              }),
              kErrDeviceFault);
  }
}

TEST_F(PrinterSinks, APrinterThatHangsIsATimeOutAndItsCommandEndsWithAllItStarted) {
  const std::string page(1 << 20, 'x');
  struct Case {
    const char* command;
    std::size_t bytes;
  };
  // Never reads (a short report and one that fills the pipe); reads but never ends.
  for (const Case& c :
       {Case{"sleep 1000", 100}, Case{"sleep 1000", page.size()}, Case{"cat >/dev/null; sleep 1000", 100}}) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.bytes));
    const auto command = sink("cmd:echo $$ >" + path("PID") + "; " + c.command);
    EXPECT_EQ(testing::ErrorOf([&] {
                command->send(std::string_view(page).substr(0, c.bytes));
                command->finishReport();
              }),
              kErrDeviceTimeout);
    EXPECT_FALSE(groupRunning("PID"));
  }
  EXPECT_NE(read("PRINTER.LOG").find("did not end within the time-out"), std::string::npos);
  EXPECT_NE(read("PRINTER.LOG").find("took no bytes for the whole time-out"), std::string::npos);
}

TEST_F(PrinterSinks, ADeviceThatTakesNothingIsATimeOutAndOneWithoutReaderAFault) {
  ASSERT_EQ(::mkfifo(path("lp0").c_str(), 0600), 0);
  EXPECT_EQ(testing::ErrorOf([&] { sink("dev:" + path("lp0"))->send("X"); }), kErrDeviceFault);
  const int reader = ::open(path("lp0").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto device = sink("dev:" + path("lp0"));
  EXPECT_EQ(testing::ErrorOf([&] { device->send(std::string(1 << 20, 'x')); }), kErrDeviceTimeout);
  ::close(reader);
}

TEST_F(PrinterSinks, TheKeysActWhileAPrinterKeepsTheReportWaiting) {
  struct KeyPressed {};
  int looks = 0;
  const auto command = sink("cmd:echo $$ >" + path("PID") + "; sleep 1000", [&] {
    if (++looks == 3) throw KeyPressed{};
  });
  command->send("X");
  EXPECT_THROW(command->finishReport(), KeyPressed);
  EXPECT_EQ(looks, 3);
  // The program left for its menu: the report is abandoned, the command ended.
  command->abandonReport();
  EXPECT_FALSE(groupRunning("PID"));
}

TEST_F(PrinterSinks, ACommandGetsTheDefaultSignalsThisProgramIgnores) {
  // This program ignores SIGPIPE; a pipeline inside the command still ends its writer by it.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const auto command = sink("cmd:cat >/dev/null; (yes; echo $? >" + path("STATUS") + ") | head -c 1 >/dev/null");
  command->send("X");
  command->finishReport();
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(read("STATUS"), "141\n");
}

TEST_F(PrinterSinks, ReportsOfTwoProgramsPrintingAtOnceNeverMix) {
  const auto printReport = [this](char letter) {
    const auto file = sink("file:" + path("OUT.PRN"));
    for (int line = 0; line < 20000; ++line) file->send(std::string(30, letter) + "\r\n");
    file->finishReport();
  };
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    if (children[i] == 0) {
      printReport(static_cast<char>('A' + i));
      ::_exit(0);
    }
  }
  for (pid_t child : children) ::waitpid(child, nullptr, 0);
  std::string expectedAB, expectedBA;
  for (int line = 0; line < 20000; ++line) {
    expectedAB += std::string(30, 'A') + "\r\n";
    expectedBA += std::string(30, 'B') + "\r\n";
  }
  const std::string printed = read("OUT.PRN");
  EXPECT_TRUE(printed == expectedAB + expectedBA || printed == expectedBA + expectedAB) << printed.substr(0, 200);
}

TEST_F(PrinterSinks, ErrorNumbersMapToTheDeviceCodes) {
  EXPECT_EQ(PrinterErrorCode(ENOSPC), kErrOutOfPaper);
  EXPECT_EQ(PrinterErrorCode(EFBIG), kErrOutOfPaper);
  EXPECT_EQ(PrinterErrorCode(ETIMEDOUT), kErrDeviceTimeout);
  EXPECT_EQ(PrinterErrorCode(EIO), kErrDeviceFault);
  EXPECT_EQ(PrinterErrorCode(EPIPE), kErrDeviceFault);
  EXPECT_EQ(PrinterErrorCode(EINVAL), kErrDeviceIo);
}

// The default PRINTOUT.PRN of the data root is never written through a link, nor made through one
// that leads nowhere; a file the user names goes where its link leads.
TEST_F(PrinterSinks, TheDefaultFileIsNeverWrittenThroughALink) {
  unsetenv("SUPLPROG_PRINTER");
  const std::filesystem::path outside = dir / "elsewhere";
  std::filesystem::create_directory(outside);
  std::filesystem::create_symlink(outside / "REPORTS", dir / "PRINTOUT.PRN");
  const PrinterSettings byDefault = ChoosePrinterSettings("", "", dir);
  EXPECT_FALSE(byDefault.followLinks);
  EXPECT_EQ(testing::ErrorOf([&] {
              auto printer = MakePrinterSink(byDefault);
              printer->send("REPORT");
              printer->finishReport();
            }),
            kErrDeviceFault);
  EXPECT_FALSE(std::filesystem::exists(outside / "REPORTS"));
  const PrinterSettings named = ChoosePrinterSettings("file:" + path("PRINTOUT.PRN"), "", dir);
  EXPECT_TRUE(named.followLinks);
  auto printer = MakePrinterSink(named);
  printer->send("REPORT");
  printer->finishReport();
  EXPECT_EQ(testing::FileContents(outside / "REPORTS"), "REPORT");
}

TEST_F(PrinterSinks, TheSettingsComeFromTheOptionTheEnvironmentAndTheDefault) {
  unsetenv("SUPLPROG_PRINTER");
  unsetenv("SUPLPROG_PRINTER_TIMEOUT");
  EXPECT_EQ(ChoosePrinterSpec("", "/data"), "file:/data/PRINTOUT.PRN");
  setenv("SUPLPROG_PRINTER", "cmd:lp -o raw", 1);
  EXPECT_EQ(ChoosePrinterSpec("", "/data"), "cmd:lp -o raw");
  EXPECT_EQ(ChoosePrinterSpec("dev:/dev/usb/lp0", "/data"), "dev:/dev/usb/lp0");
  unsetenv("SUPLPROG_PRINTER");

  const PrinterSettings settings = ChoosePrinterSettings("", "", "/data");
  EXPECT_EQ(settings.timeout, 30s);
  EXPECT_EQ(settings.log, std::filesystem::path("/data/PRINTER.LOG"));
  setenv("SUPLPROG_PRINTER_TIMEOUT", "2.5", 1);
  EXPECT_EQ(ChoosePrinterSettings("", "", "/data").timeout, 2500ms);
  for (const char* bad : {"0", "-1", "x", "2s", "1e9"}) {
    setenv("SUPLPROG_PRINTER_TIMEOUT", bad, 1);
    EXPECT_THROW(ChoosePrinterSettings("", "", "/data"), std::invalid_argument) << bad;
  }
  unsetenv("SUPLPROG_PRINTER_TIMEOUT");
  for (const char* bad : {"lpt1", "file:", "cmd:"}) {
    EXPECT_THROW(ChoosePrinterSettings(bad, "", "/data"), std::invalid_argument) << bad;
    EXPECT_THROW(sink(bad), std::invalid_argument) << bad;
  }
}

TEST_F(PrinterSinks, ThePaperComesFromTheOptionTheEnvironmentThePaperFileAndLetter) {
  const std::filesystem::path paperFile = dir / "papersize";
  struct Case {
    const char* option;
    const char* environment;  // nullptr: not set
    const char* fileText;     // nullptr: no paper file
    Paper paper;
  };
  const Case cases[] = {
      {"a4", "letter", "letter\n", Paper::A4},
      {"", "A4", "letter\n", Paper::A4},
      {"", "", "# the paper\n\n  a4\n", Paper::A4},
      {"", nullptr, "LETTER\n", Paper::Letter},
      {"", nullptr, "a4", Paper::A4},
      {"", nullptr, "\t#\tletter\n \v\f\r\n a4\r\n", Paper::A4},
      {"", nullptr, "a4\tletter\n", Paper::A4},
      {"", nullptr, "a4#\n", Paper::Letter},
      {"", nullptr, "legal\n", Paper::Letter},
      {"", nullptr, "", Paper::Letter},
      {"", nullptr, nullptr, Paper::Letter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + "/" + (c.environment ? c.environment : "-") + "/" +
                 (c.fileText ? c.fileText : "-"));
    if (c.environment) {
      setenv("SUPLPROG_PAPER", c.environment, 1);
    } else {
      unsetenv("SUPLPROG_PAPER");
    }
    std::filesystem::remove(paperFile);
    if (c.fileText) std::ofstream(paperFile) << c.fileText;
    EXPECT_EQ(ChoosePaper(c.option, paperFile), c.paper);
  }
  // A paper named by the user that is neither is refused; the paper file's is only passed over.
  setenv("SUPLPROG_PAPER", "legal", 1);
  EXPECT_THROW(ChoosePaper("", paperFile), std::invalid_argument);
  EXPECT_THROW(ChoosePaper("b5", paperFile), std::invalid_argument);
  unsetenv("SUPLPROG_PAPER");
}

}  // namespace
}  // namespace supl
