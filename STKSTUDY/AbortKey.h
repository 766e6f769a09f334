#pragma once
// F1 in the stock sub-programs: the abort, which resets the position of the weekly entry and brings
// the stock timer menu back. The stock sub-programs switch F1 (kTrapF1) on and off around their
// steps.
#include "console/terminal/KeyTraps.h"

namespace supl {

struct Session;

// Registers the abort handler for F1 and switches F1 on.
void ArmAbortKey(Session& s);

}  // namespace supl
