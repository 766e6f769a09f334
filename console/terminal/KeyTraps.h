#pragma once
// The key-trap table of F1 to F12: a handler, a state (off, on or stopped) and a pending press.
// Only F1 and F7 ever get handlers; the others can be switched but never run anything.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace supl {

enum class TrapState { Off, On, Stopped };

// The trap numbers of the two keys that get handlers: F1 (leave or abort) and F7 (the calculator).
inline constexpr int kTrapF1 = 1;
inline constexpr int kTrapF7 = 7;

class KeyTraps {
 public:
  static constexpr int kKeys = 12;
  using Handler = std::function<void()>;

  void setHandler(int key, Handler handler);
  void on(int key);
  void off(int key);
  void reset();  // every key off, without a handler, nothing pending

  // A press of function key n: true when it is taken away from the keyboard.
  bool takePress(int key);
  // The key whose handler must run now, marked stopped; none when nothing is pending and on.
  // Two pending keys come in the order they were pressed.
  std::optional<int> nextToRun();
  // The handler of a key chosen by nextToRun.
  const Handler& handler(int key) const { return entry(key).handler; }
  // What happens when a handler returns to the interrupted step.
  void handlerReturned(int key);

  TrapState state(int key) const { return entry(key).state; }
  bool pending(int key) const { return entry(key).pendingSince != 0; }

 private:
  struct Entry {
    Handler handler;
    TrapState state = TrapState::Off;
    std::uint64_t pendingSince = 0;  // press order; 0 when nothing is pending
  };
  Entry& entry(int key);
  const Entry& entry(int key) const;

  std::array<Entry, kKeys> entries_{};
  std::uint64_t pressCount_ = 0;
};

}  // namespace supl
