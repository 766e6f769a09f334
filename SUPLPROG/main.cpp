// Start-up on Linux: the options, the data root, the printer, the terminal; then the system runs
// until the user leaves it, and the terminal is restored on every way out.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/DataRoot.h"
#include "console/NcursesTerminal.h"
#include "console/PrinterSinks.h"
#include "console/RecordFile.h"
#include "SUPLPROG/Options.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"

namespace {

int HandOff(const std::filesystem::path& program, const std::filesystem::path& directory) {
  if (::chdir(directory.c_str()) != 0) {
    std::perror(directory.c_str());
    return 1;
  }
  const std::string file = program.string();
  char* const argv[] = {const_cast<char*>(file.c_str()), nullptr};
  ::execv(file.c_str(), argv);
  std::perror(file.c_str());
  return 1;
}

int Run(const supl::Options& options) {
  const std::filesystem::path root = supl::ChooseDataRoot(options.root);
  supl::PrepareDataRoot(root);
  std::unique_ptr<supl::PrinterSink> printer = supl::MakePrinterSink(supl::ChoosePrinterSpec(options.printer, root));

  supl::DataRoot dataRoot(root);
  dataRoot.changeDirectory("\\QUILM");
  supl::RecordFiles files(dataRoot);
  supl::NcursesTerminal terminal;
  supl::SystemClock clock;
  supl::Console console(terminal, clock);
  supl::Session session(console, files, *printer);

  supl::EndSignal end;
  try {
    end = supl::RunSystem(session);
    console.Present();
  } catch (const supl::TerminalSignal& signal) {
    files.CloseAll();
    terminal.restore();
    return 128 + signal.signalNumber();
  }
  files.CloseAll();
  terminal.restore();
  if (end.kind == supl::EndSignal::Kind::HandOff) return HandOff(end.mainProgram, root / "QUILM");
  if (end.kind == supl::EndSignal::Kind::Fault) {
    std::cerr << "suplprog: error " << end.errorCode << " came back before any key was pressed; stopped\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const supl::OptionsResult parsed = supl::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "suplprog: " << parsed.error << "\n" << supl::UsageText();
    return 2;
  }
  const supl::Options& options = *parsed.options;
  if (options.help) {
    std::cout << supl::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "suplprog " << SUPLPROG_VERSION << "\n";
    return 0;
  }
  if (!supl::NcursesTerminal::StandardStreamsAreTerminal()) {
    std::cerr << "suplprog: needs a terminal for its standard input and output\n";
    return 1;
  }
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "suplprog: " << e.what() << "\n";
    return 1;
  }
}
