#pragma once
// The bond duration programs: yield to maturity and duration of one bond after another, the
// portfolio duration of the bonds entered, and the price of the last bond at a new rate.

#include "SUPLPROG/MenuTables.h"

namespace supl {

struct Session;

// The bond menu: another bond, the portfolio duration, the rate sensitivity, or the way home.
extern const MenuTable kBondMenu;

// Entered from the supplemental menu; left through the bond menu's M, F1, F7 or an error, each
// of which ends in the supplemental menu.
[[noreturn]] void BondPrograms(Session& s);

}  // namespace supl
