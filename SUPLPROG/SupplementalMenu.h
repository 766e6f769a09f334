#pragma once

#include "SUPLPROG/MenuTables.h"

namespace supl {

struct Session;

// The supplemental menu: the three subsystems, the main program and the way out.
extern const MenuTable kSupplementalMenu;

// The home screen, with no error handler armed. Never returns: every choice starts a program or
// leaves the system.
void SupplementalMenu(Session& s);

// The six menus' tables, each from beside the programs it starts.
MenuTableSet ProgramMenus();
// The home screen and the menus' tables wired into the session.
void ConnectHomeScreen(Session& s);
// The whole program's wiring: the home screen, the menus, and the stock timer's programs as the
// restart dispatch's targets.
void ConnectSubsystems(Session& s);

// The main program cannot be started: the bell and a message for 2 seconds.
void ShowMainProgramMissing(Session& s);

}  // namespace supl
