#include "STKSTUDY/StockNotices.h"

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

void NoDataToStockTimerMenu(Session& s) {
  Console& con = s.con;
  con.Beep();
  con.ClearScreen();
  WriteAt(con, 10, 26, "FILE DOES NOT EXIST OR HAS NO DATA");
  AwaitEnterAt(con, 12, 29, "PRESS ENTER FOR THE MENU", true);
  s.files.CloseAll();
  RestartIntoStockTimerMenu(s);
}

}  // namespace supl
