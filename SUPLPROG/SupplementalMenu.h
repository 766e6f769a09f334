#pragma once

namespace supl {

struct Session;

// The home screen, with no error handler armed. Never returns: every choice starts a program or
// leaves the system.
void SupplementalMenu(Session& s);

// The whole program's wiring: the home screen, and the stock timer's programs as the restart
// dispatch's targets.
void ConnectSubsystems(Session& s);

// The main program cannot be started: the bell and a message for 2 seconds.
void ShowMainProgramMissing(Session& s);

}  // namespace supl
