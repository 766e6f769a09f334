#include "STKSTUDY/ViewStock.h"

#include <string>
#include <vector>

#include "console/numbers/Picture.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/GrowthRate.h"
#include "STKSTUDY/PriceChart.h"
#include "STKSTUDY/RunningAverage.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockPictures.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

using stock::PriceRecord;

constexpr ScreenStyle kEntireFileHintStyle{Color::Yellow, Color::Black};
constexpr float kAllThirtyNineAnswer = 1;
const Field kThirteenOrThirtyNineField{13, 39, 3, 40};

// What one view lists and averages.
struct ViewedWindow {
  std::string ticker;
  std::vector<PriceRecord> weeks;
  float weeksToAverage = 0;  // W
  float viewChoice = stock::kListWindow;
};

class ScreenListing final : public stock::WindowListing {
 public:
  ScreenListing(Console& con, const std::string& ticker) : con_(con), ticker_(ticker) {}

  void headings() override {
    WriteColumns(con_, {{5, "RN"}, {14, "DATE"}, {27, "PRICE"}, {36, "STOCK"}});
    WriteColumns(con_, {{5, "---"}, {12, "--------"}, {25, "--------"}, {36, "-----"}});
  }
  void clear() override { con_.ClearScreen(); }
  void week(long recordNumber, const PriceRecord& week) override {
    WriteColumns(con_, {{5, PlainNumber(static_cast<float>(recordNumber))},
                        {12, week.date},
                        {25, FormatPicture(week.price, stock::kPricePicture)},
                        {37, ticker_}});
  }
  void pause() override { AwaitEnter(con_, "PRESS ENTER TO CONTINUE", true); }

 private:
  Console& con_;
  const std::string& ticker_;
};

float AskWeeksToAverage(Console& con) {
  con.ClearScreen();
  WriteAt(con, 3, 20, "(TO AVERAGE THE ENTIRE FILE - PRESS ENTER)", kEntireFileHintStyle);
  UseStyleWithBorder(con, kProgramScreen);
  float weeks = 0;
  con.MoveCursor(10, 22);
  con.PromptedInput("HOW MANY WEEKS DO YOU WISH TO AVERAGE", true, weeks);
  return weeks;
}

// Of 39 weeks the last 13 (Enter) or all 39 (1).
float AskThirteenOrThirtyNine(Console& con) {
  con.ClearScreen();
  WriteTexts(con,
             {{10, 20, "TO VIEW THE LAST 13 WEEKS -- PRESS ENTER"}, {11, 20, "TO VIEW THE LAST 39 WEEKS -- PRESS 1 "}});
  float answer = 0;
  AskInField(con, kThirteenOrThirtyNineField, answer);
  UseStyleWithBorder(con, kProgramScreen);
  return answer == kAllThirtyNineAnswer ? stock::kListAllThirtyNine : answer;
}

void RefuseWeeks(Session& s, const std::string& message) {
  s.files.CloseAll();
  s.con.Beep();
  s.con.ClearScreen();
  WriteAt(s.con, 10, 20, message);
  AwaitEnterAt(s.con, 12, 30, "PRESS ENTER TO REDO ", false);
  s.con.ClearScreen();
}

// Asked from the ticker on until the weeks fit the file: more weeks than records, and fewer than
// one week (no window at all), are refused.
ViewedWindow AskWindow(Session& s) {
  for (;;) {
    s.con.ClearScreen();
    s.files.CloseAll();
    ViewedWindow view;
    view.ticker = AskTicker(s, {{10, 20, "WHAT STOCK DO YOU WANT (Enter the ticker)"}});
    view.weeksToAverage = AskWeeksToAverage(s.con);
    if (view.weeksToAverage == 0) view.viewChoice = stock::kListEntireFile;
    view.weeks = stock::ReadWeeks(s.files, view.ticker);
    if (view.weeks.empty()) NoDataToStockTimerMenu(s);
    const auto n = static_cast<float>(view.weeks.size());
    if (view.viewChoice == stock::kListEntireFile) view.weeksToAverage = n;
    if (view.weeksToAverage == stock::kThirtyNineWeeks) view.viewChoice = AskThirteenOrThirtyNine(s.con);
    s.con.ClearScreen();
    if (view.weeksToAverage > n) {
      RefuseWeeks(s, "THERE ARE ONLY " + PlainNumber(n) + " RECORDS IN THE FILE");
    } else if (view.weeksToAverage < 1) {
      RefuseWeeks(s, std::string(kTooFewWeeksNotice));
    } else {
      return view;
    }
  }
}

void ShowAverage(Console& con, float weeksToAverage, const stock::WindowAverage& window) {
  con.PrintText("");
  WriteColumns(con, {{5, PlainNumber(weeksToAverage) + "WEEK AVERAGE"},
                     {25, FormatPicture(window.average, stock::kPricePicture)},
                     {37, "THE PRICE IS " + std::string(stock::PriceAgainstAverage(window)) + " THE AVERAGE"}});
  con.PrintText("");
  con.PrintText("");
  con.PrintText("     CALCULATE RATE OF INCREASE -- PRESS 1");
  con.PrintText("     CHART THE STOCK ------------- PRESS 2");
  con.PrintText("     RETURN TO STOCK TIMER MENU -- PRESS M");
}

// The chart of the viewed stock: it does not ask for the ticker again.
[[noreturn]] void ChartTheStock(Session& s) {
  s.con.ClearScreen();
  PriceChartOfTicker(s);
}

// No rate exists between a first or last price of 0 or less (a distribution can leave such
// prices): the search would never end.
[[noreturn]] void RefuseRate(Session& s) {
  s.con.Beep();
  WriteAt(s.con, 10, 22, "NO GROWTH RATE - A PRICE IS 0 OR LESS");
  AwaitEnterAt(s.con, 12, 29, "PRESS ENTER FOR THE MENU", true);
  RestartIntoStockTimerMenu(s);
}

// Returns only when the user asks for another run; every other key leaves for the stock timer menu.
void RateOfIncrease(Session& s, float weeksToAverage, const stock::WindowAverage& window) {
  Console& con = s.con;
  con.ClearScreen();
  WriteAt(con, 8, 30, "RATE OF INCREASE");
  if (!stock::HasGrowthRate(window.first, window.last)) RefuseRate(s);
  const stock::GrowthRates rates = stock::SearchGrowthRate(window.first, window.last, weeksToAverage);
  WriteColumns(con, {{10, "WEEKLY COMPOUNDED GROWTH RATE FOR" + PlainNumber(weeksToAverage) + "WEEKS IS - "},
                     {61, FormatPicture(rates.weeklyPercent, stock::kWeeklyRatePicture) + "%"}});
  WriteColumns(con, {{10, "THE ANNUALIZED GROWTH RATE IS -----------------"},
                     {60, FormatPicture(rates.annualPercent, stock::kAnnualRatePicture) + "%"}});
  con.PrintText("");
  con.PrintText("");
  WriteColumns(con, {{20, "FOR ANOTHER RUN ------------ PRESS 1"}});
  WriteColumns(con, {{20, "GRAPH THE STOCK ------------ PRESS 2"}});
  WriteColumns(con, {{20, "RETURN TO STOCK TIMER MENU - PRESS M"}});
  const Key key = con.WaitForKey();
  if (key == "1") return;
  if (key == "2") ChartTheStock(s);
  RestartIntoStockTimerMenu(s);
}

// One view from its ticker question; true when it is to run again from there. Another run stays
// inside the stock timer menu's loop, so that its M leads back to that menu as the first one's does.
bool ViewOnce(Session& s) {
  const ViewedWindow view = AskWindow(s);
  ScreenListing listing(s.con, view.ticker);
  const stock::WindowAverage window = stock::RunningAverage(view.weeks, view.weeksToAverage, view.viewChoice, &listing);
  s.files.CloseAll();
  ShowAverage(s.con, view.weeksToAverage, window);
  const Key key = s.con.WaitForKey();
  if (key == "1") {
    RateOfIncrease(s, view.weeksToAverage, window);
    return true;
  }
  if (key == "2") ChartTheStock(s);
  return false;
}

}  // namespace

void ViewStock(Session& s) {
  while (ViewOnce(s)) {
  }
}

}  // namespace supl
