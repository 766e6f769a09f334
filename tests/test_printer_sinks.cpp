// The printer sinks: a file, a device and a spooler command, and the device codes of their failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/Errors.h"
#include "console/PrinterSinks.h"
#include "tests/TempDirectory.h"

namespace supl {
namespace {

class PrinterSinks : public ::testing::Test {
 protected:
  PrinterSinks() : dir(testing::MakeTempDirectory("suplprog-printer")) {}
  ~PrinterSinks() override { std::filesystem::remove_all(dir); }

  std::string read(const std::string& name) const { return testing::FileContents(dir / name); }

  static int codeOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const BasicError& e) {
      return e.code();
    }
    return 0;
  }

  std::filesystem::path dir;
};

TEST_F(PrinterSinks, AFileTakesEveryReportAppendedByteForByte) {
  const auto sink = MakePrinterSink("file:" + (dir / "OUT.PRN").string());
  sink->send(
      std::string("\x1b"
                  "E\r\n",
                  4));
  sink->send(std::string("A\0B", 3));
  sink->finishReport();
  sink->send("NEXT\x0c");
  sink->finishReport();
  EXPECT_EQ(read("OUT.PRN"), std::string("\x1b"
                                         "E\r\nA\0BNEXT\x0c",
                                         12));
}

TEST_F(PrinterSinks, ACommandGetsOneReportOnItsInput) {
  const auto sink = MakePrinterSink("cmd:cat > " + (dir / "JOB").string());
  sink->send("LINE 1\r\n");
  sink->send("LINE 2\r\n");
  sink->finishReport();
  EXPECT_EQ(read("JOB"), "LINE 1\r\nLINE 2\r\n");
}

// As a shell would read them: ~/ is the home directory, for a file and for a device.
TEST_F(PrinterSinks, ALeadingTildeIsTheHomeDirectory) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home == nullptr ? "" : home;
  setenv("HOME", dir.c_str(), 1);
  MakePrinterSink("file:~/OUT.PRN")->send("A");
  std::ofstream(dir / "DEVICE").close();  // a device is written to, never created
  MakePrinterSink("dev:~/DEVICE")->send("D");
  std::filesystem::create_directory(dir / "~");
  MakePrinterSink("file:" + (dir / "~" / "LITERAL").string())->send("B");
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
  const auto missingDirectory = MakePrinterSink("file:" + (dir / "NO" / "OUT.PRN").string());
  EXPECT_EQ(codeOf([&] { missingDirectory->send("X"); }), kErrDeviceFault);
  const auto missingDevice = MakePrinterSink("dev:" + (dir / "lp0").string());
  EXPECT_EQ(codeOf([&] { missingDevice->send("X"); }), kErrDeviceFault);
  const auto failingCommand = MakePrinterSink("cmd:cat >/dev/null; exit 3");
  failingCommand->send("X");
  EXPECT_EQ(codeOf([&] { failingCommand->finishReport(); }), kErrDeviceFault);
  // A spooler that ends without reading: the next write fails, the program goes on.
  const auto quittingCommand = MakePrinterSink("cmd:exit 0");
  const std::string page(1 << 20, 'x');
  EXPECT_EQ(codeOf([&] {
              for (int i = 0; i < 8; ++i) quittingCommand->send(page);
            }),
            kErrDeviceFault);
}

TEST_F(PrinterSinks, ErrorNumbersMapToTheDeviceCodes) {
  EXPECT_EQ(PrinterErrorCode(ENOSPC), kErrOutOfPaper);
  EXPECT_EQ(PrinterErrorCode(ETIMEDOUT), kErrDeviceTimeout);
  EXPECT_EQ(PrinterErrorCode(EIO), kErrDeviceFault);
  EXPECT_EQ(PrinterErrorCode(EPIPE), kErrDeviceFault);
  EXPECT_EQ(PrinterErrorCode(EINVAL), kErrDeviceIo);
}

TEST_F(PrinterSinks, TheOptionComesBeforeTheEnvironmentAndTheDefault) {
  unsetenv("SUPLPROG_PRINTER");
  EXPECT_EQ(ChoosePrinterSpec("", "/data"), "file:/data/PRINTOUT.PRN");
  setenv("SUPLPROG_PRINTER", "cmd:lp -o raw", 1);
  EXPECT_EQ(ChoosePrinterSpec("", "/data"), "cmd:lp -o raw");
  EXPECT_EQ(ChoosePrinterSpec("dev:/dev/usb/lp0", "/data"), "dev:/dev/usb/lp0");
  unsetenv("SUPLPROG_PRINTER");
  EXPECT_THROW(MakePrinterSink("lpt1"), std::invalid_argument);
  EXPECT_THROW(MakePrinterSink("file:"), std::invalid_argument);
}

}  // namespace
}  // namespace supl
