/*
 * Gives a test a fresh data root, runs a session on keys queued beforehand, and reads back screen
 * and files. run() hands the first program to RunSystem; a script that runs out surfaces as
 * ScriptEnded and becomes an empty result. Screen bytes are code page 437 and are converted to
 * UTF-8 on the way out.
 */
#include "tests/SessionFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/base/Cp437.h"
#include "console/base/Errors.h"
#include "tests/TempDirectory.h"

namespace supl::testing {

namespace {

std::filesystem::path MakeTempRoot() {
  const std::filesystem::path root = MakeTempDirectory("suplprog-test");
  PrepareDataRoot(root);
  return root;
}

}  // namespace

void CapturingPrinter::send(std::string_view data) {
  for (char byte : data) {
    // Checked before each byte: with failAfterBytes 3, three bytes are kept and the fourth raises,
    // even within one call.
    if (failCode && bytes.size() >= failAfterBytes) RaiseError(*failCode);
    bytes += byte;
  }
}

SessionFixture::SessionFixture() : ScriptedProgram(MakeTempRoot()) {}

SessionFixture::~SessionFixture() {
  // The base destructor also closes the files, but it runs only after this body, too late for the
  // removal below.
  files.CloseAll();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void SessionFixture::typeAhead(const std::vector<Key>& keys) {
  for (const Key& key : keys) terminal.addTypedAhead(key);
}

std::optional<EndSignal> SessionFixture::run() { return run(ColdStart); }

std::optional<EndSignal> RunScriptedSession(Session& session, Program first) {
  // A program started directly finds the menu tables as the dispatch leaves them.
  Program started = [first = std::move(first)](Session& s) {
    s.mem().menus = BuildMenuTables(s.menuTables);
    first(s);
  };
  try {
    return RunSystem(session, std::move(started));
  } catch (const ScriptEnded&) {
    return std::nullopt;
  }
}

std::optional<EndSignal> SessionFixture::run(Program first) { return RunScriptedSession(session, std::move(first)); }

std::string SessionFixture::row(int r) const {
  std::string bytes = console.screen().rowText(r);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(bytes);
}

std::string SessionFixture::text(int r, int c, int length) const {
  return Cp437ToUtf8(console.screen().text(r, c, length));
}

std::string SessionFixture::fileBytes(const std::string& relative) const { return FileContents(root / relative); }

void SessionFixture::writeFile(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(root / relative, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace supl::testing
