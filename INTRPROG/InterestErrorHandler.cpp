#include "console/terminal/ScreenForm.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/ErrorMessages.h"
#include "SUPLPROG/Session.h"

namespace supl {

void InterestErrorHandler(Session& s, int errorCode) {
  s.files.CloseAll();
  ShowNotice(s.con, PrinterOrUnknownError(errorCode));
  // The failed program is abandoned; the new start takes its place, so failures never pile up.
  JumpTo(InterestPrograms);
}

}  // namespace supl
