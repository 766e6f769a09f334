#include "STKSTUDY/EraseStock.h"

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

void EraseStock(Session& s) {
  Console& con = s.con;
  ArmAbortKey(s);
  con.ClearScreen();
  const std::string ticker = AskTicker(s, {{10, 20, "WHAT STOCK FILE DO YOU WANT REMOVED"}});

  s.files.CloseAll();
  // A listed stock that never received a week has no file, and the list is rewritten all the same.
  stock::EraseStock(s.files, ticker);

  con.ClearScreen();
  WriteAt(con, 10, 20, "THE FILE HAS BEEN REMOVED FROM DISK");
  con.WaitSeconds(2);
  RestartIntoStockTimerMenu(s);
}

}  // namespace supl
