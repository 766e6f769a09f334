/*
 * Leads from the stock timer menu into price entry. DataEntry arms its error handler, claims the
 * entry run, and then either goes straight on with the stock already saved or lets the method menu
 * choose, running the function in the chosen row. The many-weeks row saves its ticker before the
 * first week, which is what lets a later start skip the question.
 */
#include "STKSTUDY/DataEntry.h"

#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/DateEntry.h"
#include "STKSTUDY/EntryErrorHandlers.h"
#include "STKSTUDY/EntryRun.h"
#include "STKSTUDY/ManyWeeksEntry.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockTimer.h"
#include "STKSTUDY/WeeklyEntry.h"
#include "SUPLPROG/LightBarMenu.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr Field kTickerField{11, 35, 5, 35};

void ShowLengthNotice(Console& con) {
  UseStyle(con, kFieldStyle);
  WriteTexts(con, {{16, 10, "      The file length is limited to 104 weeks (2 years).     "},
                   {17, 10, "  After 104 weeks it drops the first week and adds the last. "}});
  UseStyle(con, kProgramScreen);
}

// The stock of the entry of many weeks, kept in SAVESTK for every week that follows.
void AskStock(Session& s) {
  stock::WriteSavedStock(s.files, AskTicker(s, {{9, 18, "WHAT STOCK DO YOU WANT (Enter the ticker)"}, kTickerField}));
  s.con.ClearScreen();
}

void EnterOneWeekOfSeveralStocks(Session& s) {
  // The date is asked once and left in the session and in CDD before the stocks are entered.
  EnterDate(s);
  WeeklyEntry(s);
}

void EnterManyWeeksOfOneStock(Session& s) {
  AskStock(s);
  ManyWeeksEntry(s);
}

constexpr MenuRow kEntryMethodMenuRows[] = {
    {"TO ENTER ONE WEEK ONLY OF SEVERAL STOCKS -- PRESS 1", '1', 51, EnterOneWeekOfSeveralStocks},
    {"TO ENTER MANY WEEKS OF ONE STOCK ---------- PRESS 2", '2', 51, EnterManyWeeksOfOneStock},
    kSeparatorRow,
    {"TO RETURN TO THE STOCK TIMER MENU --------- PRESS M", 'M', 51, RestartIntoStockTimerMenu},
};

}  // namespace

constinit const MenuTable kEntryMethodMenu{
    {"STOCK TIMER DATA ENTRY METHOD", 6, 12, 68, kWhiteMenu, {Color::White, Color::Red}}, kEntryMethodMenuRows};

void EnterCorrectionDate(Session& s) {
  // This handler is still armed on return, so ChangeWeek arms the stock timer's own again.
  ArmDataEntryErrorHandler(s);
  EnterDate(s);
}

void DataEntry(Session& s) {
  Console& con = s.con;
  StockState& stock = s.mem().stock;
  // Armed before the entry run is claimed, so that an error while taking the lock already ends in
  // this handler.
  ArmDataEntryErrorHandler(s);
  StartEntryRun(s);
  if (s.mem().ActiveProgram == code::kNextWeek) {
    // No menu is shown on this path, so the choice is set to the key of the many-weeks row.
    stock.methodChoice = "2";
    ManyWeeksEntry(s);
    return;
  }
  ArmAbortKey(s);
  ShowLengthNotice(con);
  stock.methodChoice = "1";
  ShowEntryMethodMenu(s, stock.methodChoice);
  UseStyle(con, kProgramScreen);
  con.ClearScreen();
  ChosenProgram(kEntryMethodMenu, stock.methodChoice)(s);
}

}  // namespace supl
