/*
 * Tells the user why a stock operation stopped. Three of the functions close the files and end in
 * a restart into the stock timer menu, so nothing after a call to them runs. ShowFailure only
 * displays and waits; its caller decides where to go on.
 */
#include "STKSTUDY/StockNotices.h"

#include <string>

#include "console/base/Errors.h"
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

void WeekChangedToStockTimerMenu(Session& s) {
  s.files.CloseAll();
  ShowNotice(s.con, kWeekChangedNotice);
  RestartIntoStockTimerMenu(s);
}

void FilesInUseToStockTimerMenu(Session& s) {
  s.files.CloseAll();
  ShowNotice(s.con, kFilesInUseNotice);
  RestartIntoStockTimerMenu(s);
}

void ShowFailure(Session& s, const TextAt& message, int errorCode, int seconds) {
  Console& con = s.con;
  con.ClearScreen();
  con.Beep();
  WriteAt(con, message.row, message.column, message.text);
  const std::string& stock = s.mem().stock.stockInWork;
  // With the message on row 10, the stock goes on row 12 in the same column; an empty stockInWork
  // leaves that row out.
  if (errorCode != kErrDeviceFault && !stock.empty()) {
    WriteAt(con, message.row + 2, message.column, "THE STOCK IS " + stock);
  }
  con.WaitSeconds(seconds);
}

}  // namespace supl
