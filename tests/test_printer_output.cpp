// The printer as a target of the console's writes: its own columns, 80-column lines, CR LF.
#include <gtest/gtest.h>

#include <functional>

#include "console/base/Errors.h"
#include "console/print/PrinterOutput.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The bytes are a std::string because some cases expect zero bytes.
struct LayoutCase {
  const char* name;
  std::function<void(PrinterOutput&)> writes;
  std::string bytes;
};

class PrinterLayout : public ::testing::TestWithParam<LayoutCase> {};

// Each case gets a fresh printer at column 1, and the bytes are compared without finishing the
// report, so they are what the writes alone send.
TEST_P(PrinterLayout, SendsTheBytesOfTheWrites) {
  CapturingPrinter sink;
  PrinterOutput printer(sink);
  GetParam().writes(printer);
  EXPECT_EQ(sink.bytes, GetParam().bytes);
}

// Exactly one full line: alone it gets a single CR LF, not a second for reaching the edge, and two
// characters more go on to the next line.
const std::string k80(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Writes, PrinterLayout,
    ::testing::Values(LayoutCase{"ClosedLineEndsInCrLf", [](PrinterOutput& p) { p.PrintText("AB"); }, "AB\r\n"},
                      LayoutCase{"OpenLineSendsNothingAtItsEnd",
                                 [](PrinterOutput& p) {
                                   // Neither write closes the line, so no CR LF may follow even
                                   // though the printer is done.
                                   p.PrintText("AB", LineEnd::KeepOpen);
                                   p.PrintText("C", LineEnd::KeepOpen);
                                 },
                                 "ABC"},
                      LayoutCase{"TabToUsesThePrintersOwnColumn",
                                 [](PrinterOutput& p) {
                                   // Columns count from 1: three blanks put A at column 4, the
                                   // column is then 5, and two more blanks put B at 7.
                                   p.TabTo(4);
                                   p.PrintText("A", LineEnd::KeepOpen);
                                   p.TabTo(7);
                                   p.PrintText("B");
                                 },
                                 "   A  B\r\n"},
                      LayoutCase{"TabToBehindTheColumnContinuesOnTheNextLine",
                                 [](PrinterOutput& p) {
                                   // Five characters leave the column at 6, past the 3 asked for,
                                   // so the line is ended and two blanks lead to column 3 of the
                                   // next.
                                   p.PrintText("ABCDE", LineEnd::KeepOpen);
                                   p.TabTo(3);
                                   p.PrintText("F");
                                 },
                                 "ABCDE\r\n  F\r\n"},
                      LayoutCase{"TabToAbove80IsTakenModulo80AndBelow1As1",
                                 [](PrinterOutput& p) {
                                   // 83 becomes 3, which gives two blanks before A. The -5 becomes
                                   // 1, and as the column is then 4, B starts a new line.
                                   p.TabTo(83);
                                   p.PrintText("A", LineEnd::KeepOpen);
                                   p.TabTo(-5);
                                   p.PrintText("B");
                                 },
                                 "  A\r\nB\r\n"},
                      LayoutCase{"NextZoneStartsEvery14Columns",
                                 [](PrinterOutput& p) {
                                   // Zones start at columns 1, 15, 29 and so on, so a
                                   // one-character text is followed by 13 blanks.
                                   p.PrintText("A", LineEnd::NextZone);
                                   p.PrintText("B", LineEnd::NextZone);
                                   p.PrintText("C");
                                 },
                                 "A" + std::string(13, ' ') + "B" + std::string(13, ' ') + "C\r\n"},
                      LayoutCase{"NextZoneBehindTheLastZoneEndsTheLine",
                                 [](PrinterOutput& p) {
                                   // Column 71 starts the last zone, 1 + 5 * 14; the next would
                                   // start at 85, beyond the line, so the line is ended instead.
                                   p.TabTo(71);
                                   p.PrintText("A", LineEnd::NextZone);
                                   p.PrintText("B");
                                 },
                                 std::string(70, ' ') + "A\r\nB\r\n"},
                      LayoutCase{"ATextPassingColumn80ContinuesOnTheNextLine",
                                 [](PrinterOutput& p) { p.PrintText(k80 + "yz"); }, k80 + "\r\nyz\r\n"},
                      LayoutCase{"ALineOfExactly80IsClosedOnce", [](PrinterOutput& p) { p.PrintText(k80); },
                                 k80 + "\r\n"},
                      LayoutCase{"ATextLongerThanTheRestStartsOnAFreshLine",
                                 [](PrinterOutput& p) {
                                   // From column 75 only 6 places are left for 7 characters. The
                                   // text is not split: the line ends after its 74 blanks and the
                                   // whole text moves down.
                                   p.TabTo(75);
                                   p.PrintText("1234567");
                                 },
                                 std::string(74, ' ') + "\r\n1234567\r\n"},
                      LayoutCase{"SkipSpacesWritesBlanksAndIgnoresANegativeCount",
                                 [](PrinterOutput& p) {
                                   p.SkipSpaces(3);
                                   p.SkipSpaces(-2);
                                   p.PrintText("A");
                                 },
                                 "   A\r\n"},
                      LayoutCase{"RawBytesLeaveTheColumnAlone",
                                 [](PrinterOutput& p) {
                                   // If the three raw bytes counted, the column would be 4 and
                                   // TabTo(3) would end the line first; two blanks show that it is
                                   // still 1.
                                   p.sendRaw(std::string("\x1b\x00\x00", 3));
                                   p.TabTo(3);
                                   p.PrintText("A");
                                 },
                                 std::string("\x1b\x00\x00", 3) + "  A\r\n"},
                      LayoutCase{"NumbersAreWrittenAsOnTheScreen",
                                 [](PrinterOutput& p) {
                                   // A number has a blank or a minus sign in front and a blank
                                   // behind, and no zero before the point. That makes two blanks
                                   // between -3 and .5, one from each.
                                   p.PrintNumber(-3, LineEnd::KeepOpen);
                                   p.PrintNumber(0.5f, LineEnd::KeepOpen);
                                   p.PrintNumber(955.5);
                                 },
                                 "-3  .5  955.5 \r\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(PrinterOutputFailure, AFailedWriteRaisesTheDeviceCodeAndKeepsWhatWasSent) {
  CapturingPrinter sink;
  sink.failCode = kErrDeviceFault;
  // "AB" with its CR LF is exactly 4 bytes, so the first write just goes through and the second is
  // the one that fails.
  sink.failAfterBytes = 4;
  PrinterOutput printer(sink);
  printer.PrintText("AB");
  try {
    printer.PrintText("CDEF");
    FAIL() << "the write went through";
  } catch (const BasicError& error) {
    EXPECT_EQ(error.code(), kErrDeviceFault);
  }
  // Nothing of the failed second text was taken, and the first line is still there whole.
  EXPECT_EQ(sink.bytes, "AB\r\n");
}

TEST(PrinterOutputFailure, FinishingTheReportReachesTheSink) {
  CapturingPrinter sink;
  PrinterOutput printer(sink);
  printer.PrintText("A");
  // The end of a report sends no bytes by itself that this test looks at; what counts is that the
  // sink is told of it exactly once.
  printer.finishReport();
  EXPECT_EQ(sink.reportsFinished, 1);
}

}  // namespace
}  // namespace supl::testing
