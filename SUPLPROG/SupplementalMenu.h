#pragma once

namespace supl {

struct Session;

// The home screen. Never returns: every choice starts a program or leaves the system.
void SupplementalMenu(Session& s);

}  // namespace supl
