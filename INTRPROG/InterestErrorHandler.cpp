#include "console/Errors.h"
#include "console/ScreenForm.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/Session.h"

namespace supl {

void InterestErrorHandler(Session& s, int errorCode) {
  Console& con = s.con;
  con.ClearScreen();
  s.files.CloseAll();
  con.Beep();
  if (errorCode == kErrDeviceFault) {
    WriteAt(con, 10, 29, "PRINTER NOT ON LINE");
  } else {
    WriteAt(con, 10, 32, "UNKNOWN ERROR");
  }
  con.WaitSeconds(2);
  // The failed program is abandoned; the new start takes its place, so failures never pile up.
  JumpTo(InterestPrograms);
}

}  // namespace supl
