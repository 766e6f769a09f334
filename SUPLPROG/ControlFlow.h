#pragma once
// How programs navigate: they call forward and abandon what ran before. A jump, a restart and the
// end of the program unwind to the one top-level loop as exceptions, so the stack never grows with
// menu visits. Nothing but the top-level loop catches these.
#include <filesystem>
#include <functional>

namespace supl {

struct Session;

using Program = std::function<void(Session&)>;

// Abandon the running program and start another.
struct JumpSignal {
  Program target;
};

// Abandon everything, clear program memory, and continue at restart entry point 1, 2 or 3.
struct RestartSignal {
  int entryPoint = 1;
};

// Leave the whole program: back to the operating system, or in place of it the main program. A
// fault that keeps coming back before the user can press a key ends it too (Fault).
struct EndSignal {
  enum class Kind { ReturnToSystem, HandOff, Fault };
  Kind kind = Kind::ReturnToSystem;
  std::filesystem::path mainProgram;  // for HandOff
  int errorCode = 0;                  // for Fault
};

[[noreturn]] inline void JumpTo(Program target) { throw JumpSignal{std::move(target)}; }

}  // namespace supl
