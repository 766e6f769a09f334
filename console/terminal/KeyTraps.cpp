#include "console/terminal/KeyTraps.h"

#include "console/base/Errors.h"

namespace supl {

KeyTraps::Entry& KeyTraps::entry(int key) {
  if (key < 1 || key > kKeys) RaiseError(kErrIllegalFunctionCall);
  return entries_[key - 1];
}

const KeyTraps::Entry& KeyTraps::entry(int key) const {
  if (key < 1 || key > kKeys) RaiseError(kErrIllegalFunctionCall);
  return entries_[key - 1];
}

void KeyTraps::setHandler(int key, Handler handler) { entry(key).handler = std::move(handler); }

void KeyTraps::on(int key) {
  Entry& e = entry(key);
  // Switching an off key on forgets nothing, since an off key never records a press; a stopped
  // key keeps its pending press, which then runs at the next poll.
  e.state = TrapState::On;
}

void KeyTraps::off(int key) {
  Entry& e = entry(key);
  e.state = TrapState::Off;
  e.pendingSince = 0;
}

void KeyTraps::reset() {
  entries_.fill(Entry{});
  pressCount_ = 0;
}

bool KeyTraps::takePress(int key) {
  if (key < 1 || key > kKeys) return false;
  Entry& e = entry(key);
  // A switched-on key without a handler passes through, to be answered like any unknown key.
  if (e.state == TrapState::Off || !e.handler) return false;
  if (e.pendingSince == 0) e.pendingSince = ++pressCount_;
  return true;
}

std::optional<int> KeyTraps::nextToRun() {
  std::optional<int> chosen;
  for (int key = 1; key <= kKeys; ++key) {
    const Entry& e = entries_[key - 1];
    if (e.state != TrapState::On || e.pendingSince == 0) continue;
    if (!chosen || e.pendingSince < entries_[*chosen - 1].pendingSince) chosen = key;
  }
  if (!chosen) return std::nullopt;
  Entry& e = entries_[*chosen - 1];
  e.pendingSince = 0;
  e.state = TrapState::Stopped;
  return chosen;
}

void KeyTraps::handlerReturned(int key) {
  Entry& e = entry(key);
  if (e.state == TrapState::Stopped) e.state = TrapState::On;
}

}  // namespace supl
