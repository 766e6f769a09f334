#pragma once
// The message of the error handlers that tell a printer off line from every other fault.
#include "console/terminal/ScreenForm.h"

namespace supl {

// "PRINTER NOT ON LINE" for the printer's device fault, "UNKNOWN ERROR" for anything else, each
// at its place on row 10.
TextAt PrinterOrUnknownError(int errorCode);

}  // namespace supl
