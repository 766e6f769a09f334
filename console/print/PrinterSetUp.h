#pragma once
// What a report sends before its first line: the set-up for the printer selection of the settings.
#include <cstdint>

#include "console/print/PrinterOutput.h"

namespace supl {

// The printer selection of a PCL printer: it gets the PCL set-up and shorter page gaps.
inline constexpr std::int16_t kPclPrinterSelection = 300;

// The PCL set-up for selection 300; for any other selection the short set-up that names it.
void SendPrinterSetUp(PrinterOutput& printer, std::int16_t printerSelection);

}  // namespace supl
