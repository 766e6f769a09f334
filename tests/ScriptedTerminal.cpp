#include "tests/ScriptedTerminal.h"

namespace supl::testing {

void ScriptedTerminal::present(const Screen& screen) {
  ++presents;
  if (keepsScreens_) shown_ = screen;
}

std::optional<Key> ScriptedTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
  const bool looking = timeout && timeout->count() == 0;
  while (!script_.empty() && script_.front().step == Step::Idle) {
    if (looking) return std::nullopt;
    script_.pop_front();
    if (timeout) {
      recordWait(static_cast<long>(timeout->count()));
      return std::nullopt;
    }
  }
  if (!script_.empty()) {
    // A person presses a key while the program waits for one. Only keys typed ahead, while the
    // program was working, are already there when it merely looks.
    const Step step = script_.front().step;
    if (looking && step != Step::TypedAhead) return std::nullopt;
    if (step == Step::End) {
      script_.pop_front();
      throw ScriptEnded{};
    }
    Key key = std::move(script_.front().key);
    script_.pop_front();
    return key;
  }
  if (!timeout) throw ScriptEnded{};
  if (!looking) recordWait(static_cast<long>(timeout->count()));
  return std::nullopt;
}

void ScriptedTerminal::type(std::string_view characters) {
  for (const char ch : characters) add(Key(1, ch));
}

void ScriptedTerminal::typeLine(std::string_view line) {
  type(line);
  add(Key(1, kEnterChar));
}

void ScriptedTerminal::recordWait(long ms) {
  waitsMs.push_back(ms);
  if (keepsScreens_) screensAtWaits.push_back(shown_);
}

}  // namespace supl::testing
