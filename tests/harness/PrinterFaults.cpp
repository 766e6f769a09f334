// A printer that fails at every byte position of one loan schedule and of one summary report:
// each time the program shows "PRINTER NOT ON LINE", the bytes taken before the failure are kept
// as they were, and the menu that follows works.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/base/Cp437.h"
#include "console/base/Errors.h"
#include "tests/harness/HarnessSession.h"
#include "tests/harness/PreparedStocks.h"
#include "tests/harness/PrintedReports.h"
#include "tests/TempDirectory.h"

namespace supl::testing {
namespace {

namespace fs = std::filesystem;

class PrinterFaultsHarness : public ::testing::Test {
 protected:
  PrinterFaultsHarness() : root_(MakeTempDirectory("suplprog-printer-faults")) {
    PrepareStocks(root_, {{"AAA", 20}, {"BBB", 5}, {"CCC", 104}});
  }
  ~PrinterFaultsHarness() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The bytes the printer has taken once each step is typed, with a printer that never fails.
  std::vector<std::size_t> bytesAfterSteps(const PrintedReport& report) const {
    std::vector<std::size_t> sizes;
    for (std::size_t step = 1; step <= report.steps.size(); ++step) {
      HarnessSession program(root_);
      for (std::size_t i = 0; i < step; ++i) program.type(report.steps[i]);
      program.run();
      sizes.push_back(program.printer.bytes.size());
      if (step == report.steps.size()) whole_ = program.printer.bytes;
    }
    return sizes;
  }

  void failAt(const PrintedReport& report, const std::vector<std::size_t>& bytesAfter, std::size_t position) const {
    HarnessSession program(root_);
    program.printer.failCode = kErrDeviceFault;
    program.printer.failAfterBytes = position;
    for (std::size_t step = 0; step < report.steps.size(); ++step) {
      program.type(report.steps[step]);
      if (bytesAfter[step] > position) break;
    }
    program.terminal.addIdle();  // the message's wait
    program.type(report.menuKeys);
    program.run();
    const std::string where = std::string(report.name) + ", failing at byte " + std::to_string(position);
    ASSERT_EQ(program.printer.bytes, whole_.substr(0, position)) << where;
    bool messageShown = false;
    for (const Screen& screen : program.terminal.screensAtWaits) {
      messageShown = messageShown || screen.text(10, 29, 19) == "PRINTER NOT ON LINE";
    }
    EXPECT_TRUE(messageShown) << where;
    EXPECT_TRUE(report.menuWorked(program.console.screen())) << where;
  }

  mutable std::string whole_;  // the last report as a printer that never fails takes it
  fs::path root_;
};

TEST_F(PrinterFaultsHarness, EveryBytePositionOfTheReportEndsInTheMessageAndAWorkingMenu) {
  for (const PrintedReport& report : PrintedReports()) {
    const std::vector<std::size_t> bytesAfter = bytesAfterSteps(report);
    ASSERT_GT(whole_.size(), 500u) << report.name;
    for (std::size_t position = 0; position < whole_.size() && !HasFailure(); ++position) {
      failAt(report, bytesAfter, position);
    }
    std::printf("printer faults: %s failed at each of its %zu byte positions\n", report.name, whole_.size());
  }
}

}  // namespace
}  // namespace supl::testing
