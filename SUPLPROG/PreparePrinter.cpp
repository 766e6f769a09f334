/*
 * Holds the report back until a key is pressed, then names it and sends the set-up.
 */
#include "SUPLPROG/PreparePrinter.h"

#include "console/print/PrinterSetUp.h"
#include "console/terminal/ScreenForm.h"
#include "SUPLPROG/Session.h"

namespace supl {

void PreparePrinter(Session& s, std::int16_t printerSelection, std::string_view reportName) {
  Console& con = s.con;
  WriteAt(con, 8, 28, "PUT PRINTER ON LINE");
  con.PrintText("");
  con.TabTo(25);
  con.PrintText("PRESS ANY KEY TO CONTINUE", LineEnd::NextZone);
  con.WaitForKey();

  // The name goes to the sink before the set-up is sent.
  s.printer.nameReport(reportName);
  PrinterOutput printer(s.printer);
  SendPrinterSetUp(printer, printerSelection);
}

}  // namespace supl
