#pragma once
// The step before every printed report: the user makes the printer ready, then the set-up goes out.
#include <cstdint>

namespace supl {

struct Session;

// Asks the user to make the printer ready and sends the set-up for the printer selection.
void PreparePrinter(Session& s, std::int16_t printerSelection);

}  // namespace supl
