#pragma once
// A scripted session: the real console over a virtual terminal that types a key script, a fixed
// calendar, a printer that captures bytes (or fails), and a fresh data root. When the script runs
// out while the program waits for a key, the run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/print/Printer.h"
#include "console/terminal/Console.h"
#include "STKSTUDY/StockTimerTargets.h"
#include "SUPLPROG/Session.h"
#include "SUPLPROG/Startup.h"
#include "SUPLPROG/SupplementalMenu.h"
#include "tests/ScriptedTerminal.h"

namespace supl::testing {

class FixedClock final : public Clock {
 public:
  CalendarDate today() override { return date; }
  CalendarDate date{1991, 3, 7};
};

class CapturingPrinter final : public PrinterSink {
 public:
  void send(std::string_view data) override;
  void finishReport() override { ++reportsFinished; }
  void abandonReport() override { ++reportsAbandoned; }

  std::string bytes;
  int reportsFinished = 0;
  int reportsAbandoned = 0;
  // Fails with this code once this many bytes have been taken.
  std::optional<int> failCode;
  std::size_t failAfterBytes = 0;
};

// Runs the session from the given first program (ColdStart for a cold start) until the script
// ends or the system is left; the EndSignal when it was left.
std::optional<EndSignal> RunScriptedSession(Session& session, Program first);

// One program over a data root as the tests and the harnesses drive it: the real console over the
// scripted terminal, the fixed calendar, the capturing printer (or the caller's) and the record
// files, with \QUILM current.
struct ScriptedProgram {
  explicit ScriptedProgram(std::filesystem::path dataRootPath) : ScriptedProgram(std::move(dataRootPath), nullptr) {}
  ScriptedProgram(std::filesystem::path dataRootPath, PrinterSink* printerSink)
      : root(std::move(dataRootPath)),
        dataRoot(root),
        session{console, files, printerSink != nullptr ? *printerSink : static_cast<PrinterSink&>(printer)} {
    dataRoot.changeDirectory("\\QUILM");
    ConnectHomeScreen(session);
  }
  ~ScriptedProgram() { files.CloseAll(); }
  ScriptedProgram(const ScriptedProgram&) = delete;
  ScriptedProgram& operator=(const ScriptedProgram&) = delete;

  // Characters typed one by one.
  void type(const std::string& characters) { terminal.type(characters); }

  std::filesystem::path root;
  ScriptedTerminal terminal;
  FixedClock clock;
  Console console{terminal, clock};
  CapturingPrinter printer;
  DataRoot dataRoot;
  RecordFiles files{dataRoot};
  Session session;
};

class SessionFixture : public ::testing::Test, protected ScriptedProgram {
 protected:
  SessionFixture();
  ~SessionFixture() override;

  // Keys: characters typed one by one (type); a Key for an extended key.
  void press(const Key& key) { terminal.add(key); }
  void pressF(int n) { terminal.add(FunctionKey(n)); }
  // Keys typed while the program works: all of them waiting at its next look.
  void typeAhead(const std::vector<Key>& keys);
  void pressUp() { terminal.add(ExtendedKey(scan::kUp)); }
  void pressDown() { terminal.add(ExtendedKey(scan::kDown)); }
  void enter() { terminal.add(Key(1, kEnterChar)); }
  // A typed line ended with Enter.
  void answer(const std::string& line) { terminal.typeLine(line); }
  void idle() { terminal.addIdle(); }

  // Runs from a cold start (or the given first program) until the script ends or the system is
  // left; the EndSignal when it was left.
  std::optional<EndSignal> run();
  std::optional<EndSignal> run(Program first);
  // The stock timer's own programs as the restart dispatch's targets, as in the real program.
  void useStockTimer() { session.restartTargets = StockTimerTargets(); }

  const Screen& screen() const { return console.screen(); }
  std::string row(int r) const;                      // without trailing blanks, as UTF-8
  std::string text(int r, int c, int length) const;  // as UTF-8
  const Cell& cell(int r, int c) const { return console.screen().at(r, c); }
  std::filesystem::path path(const std::string& relative) const { return root / relative; }
  std::string fileBytes(const std::string& relative) const;
  void writeFile(const std::string& relative, const std::string& bytes) const;
};

}  // namespace supl::testing
