#include "console/print/PrinterSetUp.h"

#include <array>
#include <string>
#include <string_view>

#include "console/base/Errors.h"

namespace supl {

namespace {

constexpr char kEscape = '\x1b';

// Reset, top margin of 4 lines, elite pitch, left margin at column 9, and 4 rows back up to take
// back the line feeds of these very lines.
constexpr std::array<std::string_view, 5> kPclSetUp = {"E", "&l4E", "&k4S", "&a9L", "&a-4R"};

void SendPclSetUp(PrinterOutput& printer) {
  for (std::string_view command : kPclSetUp) printer.PrintText(kEscape + std::string(command));
}

// Escape, the selection as one byte and a zero byte, then escape and a line feed on a line.
void SendShortSetUp(PrinterOutput& printer, std::int16_t selection) {
  if (selection < 0 || selection > 255) RaiseError(kErrIllegalFunctionCall);
  printer.sendRaw(std::string{kEscape, static_cast<char>(selection), '\0'});
  printer.PrintText(std::string{kEscape, '\n'});
}

}  // namespace

void SendPrinterSetUp(PrinterOutput& printer, std::int16_t printerSelection) {
  if (printerSelection == kPclPrinterSelection) {
    SendPclSetUp(printer);
  } else {
    SendShortSetUp(printer, printerSelection);
  }
}

}  // namespace supl
