#include "console/Errors.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/Session.h"

namespace supl {

void InterestErrorHandler(Session& s, int errorCode) {
  Console& con = s.con;
  con.ClearScreen();
  s.files.CloseAll();
  con.Beep();
  if (errorCode == kErrDeviceFault) {
    con.MoveCursor(10, 29);
    con.PrintText("PRINTER NOT ON LINE");
  } else {
    con.MoveCursor(10, 32);
    con.PrintText("UNKNOWN ERROR");
  }
  con.WaitSeconds(2);
  // The failed program is abandoned; the new start takes its place, so failures never pile up.
  JumpTo(InterestPrograms);
}

}  // namespace supl
