#include <array>
#include <string>

#include "console/Errors.h"
#include "console/PrinterOutput.h"
#include "console/ScreenForm.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/Session.h"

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

void PreparePrinter(Session& s, std::int16_t printerSelection) {
  Console& con = s.con;
  WriteAt(con, 8, 28, "PUT PRINTER ON LINE");
  con.PrintText("");
  con.TabTo(25);
  con.PrintText("PRESS ANY KEY TO CONTINUE", LineEnd::NextZone);
  con.WaitForKey();

  PrinterOutput printer(s.printer);
  if (printerSelection == kPclPrinterSelection) {
    SendPclSetUp(printer);
  } else {
    SendShortSetUp(printer, printerSelection);
  }
}

}  // namespace supl
