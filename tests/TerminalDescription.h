#pragma once
// A terminal's description, looked up by its name, for tests that need no terminal of that kind.
#include "console/terminal/TerminalCapabilities.h"

namespace supl {

// Throws std::runtime_error when terminfo has no such terminal. Not while a terminal is in use.
TerminalCapabilities CapabilitiesOf(const char* terminalType);

}  // namespace supl
