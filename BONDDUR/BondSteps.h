#pragma once
// The steps of the bond programs that hand over to one another. Each ends in a jump to the next,
// so that moving between them never deepens the stack.

namespace supl {

struct Session;

// The loop head: the next bond's description, figures and report, then the menu step.
[[noreturn]] void BondEntry(Session& s);

// "PRESS ENTER TO CONTINUE", then the bond menu and its choice.
[[noreturn]] void BondMenuStep(Session& s);

[[noreturn]] void PortfolioDuration(Session& s);

[[noreturn]] void RateSensitivity(Session& s);

}  // namespace supl
