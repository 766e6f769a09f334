#pragma once
// The top-level loop, the cold start, the three restart entry points, the dispatch and
// RestartProgram.
#include "SUPLPROG/ControlFlow.h"

namespace supl {

struct Session;

// Runs the system from a cold start (or from the given first program) until the user leaves it.
EndSignal RunSystem(Session& s);
EndSignal RunSystem(Session& s, Program first);

void ColdStart(Session& s);
// Entry point 1, 2 or 3, as a restart reaches it.
void EntryPoint(Session& s, int n);
void Dispatch(Session& s);

// Restarts at the entry point that ActiveProgram names (20, 25, 31); any other code only sets the
// program screen's colours with the normal border and returns.
void RestartProgram(Session& s);

}  // namespace supl
