/*
 * Picks a positioned message by comparing the error code with one device fault.
 */
#include "SUPLPROG/ErrorMessages.h"

#include "console/base/Errors.h"

namespace supl {

TextAt PrinterOrUnknownError(int errorCode) {
  if (errorCode == kErrDeviceFault) return {10, 29, "PRINTER NOT ON LINE"};
  return {10, 32, "UNKNOWN ERROR"};
}

}  // namespace supl
