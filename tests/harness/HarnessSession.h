#pragma once
// One start of the program over a data root that outlives it: the unit tests' scripted program with
// the stock timer's restart targets, but free of a test fixture so that a harness can start the
// program again and again over the same files.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/SessionFixture.h"

namespace supl::testing {

struct HarnessSession : ScriptedProgram {
  explicit HarnessSession(const std::filesystem::path& dataRootPath) : HarnessSession(dataRootPath, nullptr) {}
  // With a printer of the harness's own in place of the capturing one.
  HarnessSession(const std::filesystem::path& dataRootPath, PrinterSink& printerSink)
      : HarnessSession(dataRootPath, &printerSink) {}

  void answer(const std::string& line) { terminal.typeLine(line); }
  // From a cold start until the script ends or the system is left.
  std::optional<EndSignal> run() { return RunScriptedSession(session, ColdStart); }
  // After the system was left: started again as a person would, in the product's directory, with
  // program memory as a new process has it.
  void startAgain() {
    files.CloseAll();
    session.memory = std::make_unique<ProgramMemory>();
    dataRoot.changeDirectory("\\QUILM");
  }

 private:
  HarnessSession(const std::filesystem::path& dataRootPath, PrinterSink* printerSink)
      : ScriptedProgram(dataRootPath, printerSink) {
    ConnectSubsystems(session);
  }
};

// A whole number from the environment, else the default: the harnesses' sizes and seeds.
inline long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

}  // namespace supl::testing
