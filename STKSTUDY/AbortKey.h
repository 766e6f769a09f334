#pragma once
// F1 in the stock sub-programs: the abort, which resets the position of the weekly entry and brings
// the stock timer menu back.

namespace supl {

struct Session;

// The trap number of F1, which the stock sub-programs switch on and off around their steps.
inline constexpr int kTrapF1 = 1;

// Registers the abort handler for F1 and switches F1 on.
void ArmAbortKey(Session& s);

}  // namespace supl
