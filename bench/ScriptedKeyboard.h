#pragma once
// A terminal for the benchmarks that run the real programs: it types its script as soon as a key
// is read (a look without waiting finds nothing, as when the user types only once the screen is
// shown) and ends the run with ScriptDone when the script is used up.
#include <deque>
#include <optional>
#include <string_view>

#include "console/terminal/Keys.h"
#include "console/terminal/Terminal.h"

namespace supl {

struct ScriptDone {};

class ScriptedKeyboard final : public Terminal {
 public:
  void present(const Screen&) override { ++frames; }
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && timeout->count() == 0) return std::nullopt;
    if (keys.empty()) throw ScriptDone{};
    Key key = std::move(keys.front());
    keys.pop_front();
    return key;
  }
  void beep() override { ++beeps; }

  // The characters of a line, then Enter.
  void typeLine(std::string_view line) {
    for (const char ch : line) keys.push_back(Key(1, ch));
    keys.push_back(Key(1, kEnterChar));
  }

  std::deque<Key> keys;
  long frames = 0;
  long beeps = 0;
};

}  // namespace supl
