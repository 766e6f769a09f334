#pragma once
// The terminal of a program run without one (a subcommand): nothing is shown, no bell rings, no key
// is ever pressed between steps, and a program that waits for a key gets Enter, so each prompt
// takes its empty answer and the program runs on to its end.
#include "console/terminal/Terminal.h"

namespace supl {

class UnattendedTerminal final : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout) return std::nullopt;
    return Key(1, kEnterChar);
  }
  void beep() override {}
};

}  // namespace supl
