// Start-up on Linux: the options, the data root, the printer, the terminal; then the system runs
// until the user leaves it, and the terminal is restored on every way out.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/graphics/GraphicsDetection.h"
#include "console/print/PrinterSinks.h"
#include "console/terminal/Console.h"
#include "console/terminal/NcursesTerminal.h"
#include "SUPLPROG/Commands.h"
#include "SUPLPROG/Options.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"
#include "SUPLPROG/SupplementalMenu.h"

namespace {

// C's streams rather than iostream, whose set-up would cost every start.
void Complain(const std::string& message) { std::fputs(("suplprog: " + message + "\n").c_str(), stderr); }

// Returns only when the main program could not be started in place of this one (a file the system
// cannot execute, for one), in the directory the system was started in, where a data directory or
// a printer's file named from it is found again.
void HandOff(const std::filesystem::path& program, const std::filesystem::path& directory) {
  const int startedIn = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (::chdir(directory.c_str()) == 0) {
    const std::string file = program.string();
    char* const argv[] = {const_cast<char*>(file.c_str()), nullptr};
    ::execv(file.c_str(), argv);
    if (startedIn >= 0) {
      [[maybe_unused]] const int back = ::fchdir(startedIn);
    }
  }
  if (startedIn >= 0) ::close(startedIn);
}

// The system from its first program until the user leaves it; the main program it hands off to,
// if any, is started by the caller once the terminal is restored.
struct RunOutcome {
  int status = 0;
  std::optional<std::filesystem::path> mainProgram;
};

// What went wrong out of sight, told once the terminal is restored: the chart picture that was not
// written and, in the printer's own words, the reports that were not printed.
void ReportFailuresOutOfSight(const supl::Console& console, const supl::PrinterSink& printer) {
  if (!console.chartPictureFailure().empty())
    Complain("the chart picture was not written: " + console.chartPictureFailure());
  for (const std::string& failure : printer.failures()) Complain(failure);
}

// Where the system keeps its data and prints, each setting checked before anything is created.
struct Place {
  std::filesystem::path root;
  supl::PrinterSettings printer;
};

RunOutcome Run(const Place& place, const supl::Options& options, const std::string& graphicsMode,
               const supl::Program& first) {
  const std::filesystem::path& root = place.root;
  supl::PrepareDataRoot(root);

  supl::DataRoot dataRoot(root);
  dataRoot.changeDirectory("\\QUILM");
  supl::RecordFiles files(dataRoot);
  supl::NcursesTerminal terminal;
  terminal.chooseGraphics(supl::RendererNamed(graphicsMode));
  supl::SystemClock clock;
  supl::Console console(terminal, clock);
  console.SetChartPicturePath(supl::ChooseChartPicturePath(options.chartPng));
  // While a printer keeps the program waiting, F1, F7 and the signals act as at any step.
  const std::unique_ptr<supl::PrinterSink> printer =
      supl::MakePrinterSink(place.printer, [&console] { console.PollKeyEvents(); });
  supl::Session session(console, files, *printer);
  supl::ConnectSubsystems(session);

  supl::EndSignal end;
  try {
    end = supl::RunSystem(session, first);
    console.Present();
  } catch (const supl::TerminalSignal& signal) {
    files.CloseAll();
    terminal.restore();
    ReportFailuresOutOfSight(console, *printer);
    return {128 + signal.signalNumber(), {}};
  }
  files.CloseAll();
  terminal.restore();
  ReportFailuresOutOfSight(console, *printer);
  if (end.kind == supl::EndSignal::Kind::HandOff) return {0, end.mainProgram};
  if (end.kind == supl::EndSignal::Kind::Fault) {
    Complain("error " + std::to_string(end.errorCode) + " came back before any key was pressed; stopped");
    return {1, {}};
  }
  return {0, {}};
}

// A main program that fails to start leaves the user at the home screen, after the message that
// it cannot be started, rather than at the system's prompt.
int RunUntilLeft(const Place& place, const supl::Options& options, const std::string& graphicsMode) {
  supl::Program first = supl::ColdStart;
  for (;;) {
    const RunOutcome outcome = Run(place, options, graphicsMode, first);
    if (!outcome.mainProgram) return outcome.status;
    HandOff(*outcome.mainProgram, outcome.mainProgram->parent_path());
    first = [](supl::Session& s) {
      supl::ShowMainProgramMissing(s);
      supl::ColdStart(s);
    };
  }
}

std::string ReadStandardInput() {
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(block, static_cast<std::size_t>(got));
  }
}

// A subcommand needs no terminal: its results go to standard output, its messages to standard
// error.
int RunCommand(const std::vector<std::string>& arguments) {
  supl::SystemClock clock;
  supl::CommandIo io{{}, ReadStandardInput, clock, {}, {}};
  const int status = supl::RunSubcommand(arguments, io);
  std::fwrite(io.out.data(), 1, io.out.size(), stdout);
  std::fwrite(io.err.data(), 1, io.err.size(), stderr);
  if (std::fflush(stdout) != 0) {
    Complain("standard output could not be written");
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (supl::NamesSubcommand(arguments)) return RunCommand(arguments);
  const supl::OptionsResult parsed = supl::ParseOptions(arguments);
  if (!parsed.options) {
    Complain(parsed.error);
    std::fputs("Try 'suplprog --help'.\n", stderr);
    return 2;
  }
  const supl::Options& options = *parsed.options;
  if (options.help) {
    std::fputs(supl::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs("suplprog " SUPLPROG_VERSION "\n", stdout);
    return 0;
  }
  if (options.completionTable) {
    std::fputs(supl::CompletionTable().c_str(), stdout);
    return 0;
  }
  const std::optional<std::string> graphicsMode = supl::ChooseGraphicsMode(options.graphics);
  if (!graphicsMode) {
    Complain("SUPLPROG_GRAPHICS takes auto, sixel, kitty or cells");
    return 2;
  }
  Place place;
  try {
    place.root = supl::ChooseDataRoot(options.root);
    place.printer = supl::ChoosePrinterSettings(options.printer, options.paper, place.root);
  } catch (const std::invalid_argument& e) {
    // A printer, paper or printer time-out of no known kind is a wrong setting, as a wrong
    // graphics mode is.
    Complain(e.what());
    return 2;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
  if (!supl::NcursesTerminal::standardStreamsAreTerminal()) {
    Complain("needs a terminal for its standard input and output");
    return 1;
  }
  if (const std::string problem = supl::NcursesTerminal::terminalTypeProblem(); !problem.empty()) {
    Complain(problem);
    return 1;
  }
  try {
    return RunUntilLeft(place, options, *graphicsMode);
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}
