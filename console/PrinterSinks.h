#pragma once
// The printer on Linux: "file:PATH" appends to a file, "dev:PATH" writes to a device,
// "cmd:COMMAND" pipes each report to /bin/sh -c COMMAND (a spooler such as "lp -o raw").
#include <filesystem>
#include <memory>
#include <string>

#include "console/Printer.h"

namespace supl {

// The --printer value, else SUPLPROG_PRINTER, else file:ROOT/PRINTOUT.PRN.
std::string ChoosePrinterSpec(const std::string& printerOption, const std::filesystem::path& root);

// Throws std::invalid_argument for a printer setting of no known kind.
std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& spec);

// The device code of a failed write: 27 no space, 24 time-out, 25 a printer that cannot be
// written, 57 anything else.
int PrinterErrorCode(int errnoValue);

}  // namespace supl
