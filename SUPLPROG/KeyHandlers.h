#pragma once
// The F1 and F7 handlers that the subsystems register. None returns to the interrupted program:
// each ends in the supplemental menu.

namespace supl {

struct Session;

// F7: the calculator, then the supplemental menu. Registers the handler and switches F7 on.
void ArmCalculatorKey(Session& s);

enum class LeaveColors { Current, Normal };

// Registers the F1 leave handler: optionally the program colours, then a cleared screen and the
// supplemental menu. Does not switch F1 on.
void RegisterLeaveKey(Session& s, LeaveColors colors);

}  // namespace supl
