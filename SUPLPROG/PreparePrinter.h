#pragma once
// The step before every printed report: the user makes the printer ready, then the set-up goes out.
#include <cstdint>
#include <string_view>

namespace supl {

struct Session;

// Asks the user to make the printer ready and sends the set-up for the printer selection; the
// report that follows is named for the printer (a spooler's job title).
void PreparePrinter(Session& s, std::int16_t printerSelection, std::string_view reportName);

}  // namespace supl
