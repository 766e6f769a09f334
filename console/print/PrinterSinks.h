#pragma once
// The printer on Linux: "file:PATH" appends to a file, "dev:PATH" writes to a device,
// "cmd:COMMAND" pipes each report to /bin/sh -c COMMAND (a spooler such as "lp -o raw"); these take
// the printer's bytes as they are. "pdf:PATH" makes each report a PDF at PATH, "lp:" and
// "lp:DESTINATION" send that PDF through the spooler's lp, and "text:PATH" appends the report as
// plain text, each laid out as a PCL printer puts the bytes on paper. No sink keeps the program
// waiting longer than its time-out, and the keys act while it waits.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/print/PrintedPages.h"
#include "console/print/Printer.h"

namespace supl {

inline constexpr std::chrono::milliseconds kDefaultPrinterTimeout{30000};
// In the data root: what print commands write, and why a command's job failed.
inline constexpr std::string_view kPrinterLogName = "PRINTER.LOG";

struct PrinterSettings {
  std::string spec;  // file:PATH, dev:PATH, cmd:COMMAND, pdf:PATH, lp:, lp:DESTINATION or text:PATH
  // The longest a printer may keep the program waiting for it to take bytes or end a job.
  std::chrono::milliseconds timeout = kDefaultPrinterTimeout;
  std::filesystem::path log;    // empty: a command's output is thrown away
  Paper paper = Paper::Letter;  // the sheets of pdf:, lp: and text:
  // A file the user named is written where its links lead; the default file of the data root is
  // never written through a link (it would lead the printouts out of the root).
  bool followLinks = true;
};

// The --printer value, else SUPLPROG_PRINTER, else file:ROOT/PRINTOUT.PRN.
std::string ChoosePrinterSpec(const std::string& printerOption, const std::filesystem::path& root);

// The --paper value, else SUPLPROG_PAPER, else the first word of the system's paper file
// (/etc/papersize), else letter; letter and a4 in any case. Throws std::invalid_argument for an
// option or setting that names another paper; a paper file naming another one counts as none.
Paper ChoosePaper(const std::string& paperOption, const std::filesystem::path& paperFile = "/etc/papersize");

// The spec as chosen above, the time-out from SUPLPROG_PRINTER_TIMEOUT (seconds) else 30 s, the
// log ROOT/PRINTER.LOG and the paper. Creates nothing; throws std::invalid_argument for a spec of
// no known kind, a time-out that is no positive number or a paper of no known size.
PrinterSettings ChoosePrinterSettings(const std::string& printerOption, const std::string& paperOption,
                                      const std::filesystem::path& root);

// Called every few tens of milliseconds while a printer keeps the program waiting: where F1, F7
// and the terminal's signals act. It may throw to leave the wait; the report is then abandoned.
using PrinterWait = std::function<void()>;

// Throws std::invalid_argument for a spec of no known kind.
std::unique_ptr<PrinterSink> MakePrinterSink(const PrinterSettings& settings, PrinterWait whileWaiting = {});

// The device code of a failed write: 27 no space, 24 time-out, 25 a printer that cannot be
// written, 57 anything else.
int PrinterErrorCode(int errnoValue);

}  // namespace supl
