#pragma once
// One start of the program over a data root that outlives it: the real console over the scripted
// terminal, the fixed calendar, the capturing printer and the stock timer's restart targets, as
// the unit tests' session fixture has them, but free of a test fixture so that a harness can start
// the program again and again over the same files.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/SessionFixture.h"

namespace supl::testing {

struct HarnessSession {
  explicit HarnessSession(const std::filesystem::path& root) : HarnessSession(root, printer) {}
  // With a printer of the harness's own in place of the capturing one.
  HarnessSession(const std::filesystem::path& root, PrinterSink& printerSink)
      : dataRoot(root), session{console, files, printerSink} {
    dataRoot.changeDirectory("\\QUILM");
    session.restartTargets = StockTimerTargets();
  }
  ~HarnessSession() { files.CloseAll(); }
  HarnessSession(const HarnessSession&) = delete;
  HarnessSession& operator=(const HarnessSession&) = delete;

  void type(const std::string& characters) {
    for (char ch : characters) terminal.add(Key(1, ch));
  }
  void answer(const std::string& line) {
    type(line);
    terminal.add(Key(1, kEnterChar));
  }
  // From a cold start until the script ends or the system is left.
  std::optional<EndSignal> run() { return RunScriptedSession(session, ColdStart); }
  // After the system was left: started again as a person would, in the product's directory, with
  // program memory as a new process has it.
  void startAgain() {
    files.CloseAll();
    session.memory = std::make_unique<ProgramMemory>();
    dataRoot.changeDirectory("\\QUILM");
  }

  ScriptedTerminal terminal;
  FixedClock clock;
  Console console{terminal, clock};
  CapturingPrinter printer;
  DataRoot dataRoot;
  RecordFiles files{dataRoot};
  Session session;
};

// A whole number from the environment, else the default: the harnesses' sizes and seeds.
inline long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

}  // namespace supl::testing
