#include "tests/SessionFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/Cp437.h"
#include "console/Errors.h"

namespace supl::testing {

namespace {

std::filesystem::path MakeTempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "suplprog-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path root = pattern;
  PrepareDataRoot(root);
  return root;
}

}  // namespace

std::optional<Key> ScriptedTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
  while (!script.empty() && script.front().idle) {
    if (timeout && timeout->count() == 0) return std::nullopt;
    script.pop_front();
    if (timeout) {
      waitsMs.push_back(static_cast<long>(timeout->count()));
      screensAtWaits.push_back(shown);
      return std::nullopt;
    }
  }
  if (!script.empty()) {
    Key key = std::move(script.front().key);
    script.pop_front();
    return key;
  }
  if (!timeout) throw ScriptEnded{};
  if (timeout->count() > 0) {
    waitsMs.push_back(static_cast<long>(timeout->count()));
    screensAtWaits.push_back(shown);
  }
  return std::nullopt;
}

void CapturingPrinter::send(std::string_view data) {
  for (char byte : data) {
    if (failCode && bytes.size() >= failAfterBytes) RaiseError(*failCode);
    bytes += byte;
  }
}

SessionFixture::SessionFixture() : root(MakeTempRoot()), dataRoot(root) {
  dataRoot.changeDirectory("\\QUILM");
}

SessionFixture::~SessionFixture() {
  files.CloseAll();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void SessionFixture::type(const std::string& characters) {
  for (char ch : characters) terminal.add(Key(1, ch));
}

std::optional<EndSignal> SessionFixture::run() { return run(ColdStart); }

std::optional<EndSignal> SessionFixture::run(Program first) {
  // A program started directly finds the menu tables as the dispatch leaves them.
  Program started = [first = std::move(first)](Session& s) {
    s.mem().menus = BuildMenuTables();
    first(s);
  };
  try {
    return RunSystem(session, std::move(started));
  } catch (const ScriptEnded&) {
    return std::nullopt;
  }
}

std::string SessionFixture::row(int r) const {
  std::string bytes = console.screen().rowText(r);
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(bytes);
}

std::string SessionFixture::text(int r, int c, int length) const {
  return Cp437ToUtf8(console.screen().text(r, c, length));
}

std::string SessionFixture::fileBytes(const std::string& relative) const {
  std::ifstream in(root / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SessionFixture::writeFile(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(root / relative, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace supl::testing
