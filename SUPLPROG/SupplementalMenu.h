#pragma once

namespace supl {

struct Session;

// The home screen, with no error handler armed. Never returns: every choice starts a program or
// leaves the system.
void SupplementalMenu(Session& s);

// The main program cannot be started: the bell and a message for 2 seconds.
void ShowMainProgramMissing(Session& s);

}  // namespace supl
