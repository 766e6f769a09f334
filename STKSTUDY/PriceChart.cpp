#include "STKSTUDY/PriceChart.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/numbers/Picture.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/AbortKey.h"
#include "STKSTUDY/ChartGeometry.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockPictures.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

using stock::ChartMeasure;
using stock::PriceRecord;

constexpr ScreenStyle kChartStyle{Color::Yellow, Color::Blue};
constexpr Color kLineColor = Color::Yellow;
constexpr Color kRunningAverageColor = Color::White;
constexpr int kWeekLabelRow = 22;
// The running average's notice and the last prompt start on row 24, column 2.
constexpr int kBottomRow = 24;
constexpr int kBottomColumn = 2;

[[noreturn]] void TextModeToStockTimerMenu(Session& s) {
  s.con.SetVideoMode(VideoMode::Text);
  RestartIntoStockTimerMenu(s);
}

[[noreturn]] void RefuseWithoutGraphics(Session& s) {
  Console& con = s.con;
  con.Beep();
  WriteTexts(con,
             {{10, 15, "You do not have the required graphic capability"}, {11, 15, "Requires EGA or VGA system"}});
  AwaitEnterAt(con, 13, 15, "PRESS ENTER TO RETURN TO MENU", false);
  TextModeToStockTimerMenu(s);
}

// F1 aborts up to the answer of this question (its handler runs once the line is entered) and
// does nothing after it.
float AskWeeksToChart(Session& s) {
  float weeks = 0;
  AskAt(s.con, 12, 25, "CHART HOW MANY WEEKS", true, weeks);
  s.con.TrapOff(kTrapF1);
  return weeks;
}

[[noreturn]] void RefuseTooFewWeeks(Session& s) {
  Console& con = s.con;
  con.ClearScreen();
  con.Beep();
  WriteTexts(con, {{10, 22, stock::kTooFewChartWeeks}, {11, 26, stock::kTooFewChartRecords}});
  AwaitEnterAt(con, 13, 24, "PRESS ENTER TO RETURN TO MENU", false);
  TextModeToStockTimerMenu(s);
}

// Under the weeks question, where the cursor stands.
[[noreturn]] void RefuseMoreWeeksThanData(Session& s, long records) {
  s.con.Beep();
  WriteParts(s.con, {"ONLY", PlainNumber(static_cast<float>(records)), stock::kWeeksOfDataExist});
  s.files.CloseAll();
  AwaitEnter(s.con, "PRESS ENTER", true);
  TextModeToStockTimerMenu(s);
}

[[noreturn]] void RefuseOutOfGraphicRange(Session& s) {
  s.con.Beep();
  AwaitEnter(s.con, "OUT OF GRAPHIC RANGE-PRESS ENTER", true);
  s.files.CloseAll();
  TextModeToStockTimerMenu(s);
}

void StartPicture(Console& con) {
  con.SetVideoMode(VideoMode::Graphics);
  UseStyle(con, kChartStyle);
  con.ClearScreen();
}

const PriceRecord& ChartWeek(std::span<const PriceRecord> weeks, const ChartMeasure& chart, long week) {
  return weeks[static_cast<std::size_t>(chart.firstRecord + week - 2)];
}

// Week by week: its label under the axis, then the line to it from the week before. Returns the
// date of the last week drawn; none when a point lies off the chart, where the drawing stops.
std::optional<std::string> DrawPriceLine(Console& con, std::span<const PriceRecord> weeks, const ChartMeasure& chart) {
  std::string lastDate;
  stock::ChartPoint previous;
  for (long k = 1; k <= chart.weeksDrawn; ++k) {
    const PriceRecord& week = ChartWeek(weeks, chart, k);
    lastDate = week.date;
    const double x = stock::WeekX(chart, static_cast<double>(k));
    if (stock::IsLabelledWeek(chart.weeksToChart, k)) {
      con.MoveCursor(kWeekLabelRow, stock::WeekLabelColumn(x));
      con.PrintNumber(static_cast<float>(k));
    }
    const float y = stock::StoredPriceY(chart, week.price);
    if (!stock::InGraphicRange(y)) return std::nullopt;
    if (k >= 2) con.DrawLine(previous.x, previous.y, x, y, kLineColor);
    previous = {x, y};
  }
  return lastDate;
}

void DrawAxesAndAverageLine(Console& con, const ChartMeasure& chart) {
  using namespace stock;
  con.DrawLine(kAxisX, kAxisTopY, kAxisX, kAxisY, kLineColor);
  con.DrawLine(kAxisX, kAxisY, kAxisRightX, kAxisY, kLineColor);
  con.DrawLine(WeekX(chart, 1), kAverageLineY, WeekX(chart, chart.weeksToChart), kAverageLineY, kLineColor);
}

std::string PriceText(float price) { return FormatPicture(price, stock::kPricePicture); }

std::string PercentText(float percent) { return FormatPicture(percent, stock::kChartPercentPicture) + "%"; }

void WriteLabels(Console& con, const std::string& ticker, const std::string& lastDate, const ChartMeasure& chart) {
  const std::string highAndAverage = "HIGH  " + PriceText(chart.high) + "    AVERAGE  " + PriceText(chart.average);
  const std::string lowAndLast = "LOW   " + PriceText(chart.low) + "    LAST     " + PriceText(chart.last);
  const std::string toAverage = PercentText(stock::PercentFrom(chart.last, chart.average));
  const std::string offHigh = PercentText(stock::PercentFrom(chart.last, chart.high));
  const std::string tickerLine = "STOCK TICKER - " + ticker;
  const std::string dateLine = "LAST DATE -- " + lastDate;
  WriteTexts(con, {{19, 3, highAndAverage},
                   {19, 46, "LAST PRICE TO AVER ----- "},
                   {19, 73, toAverage},
                   {20, 3, lowAndLast},
                   {20, 46, "PERCENT OFF FROM HIGH --"},
                   {20, 73, offHigh},
                   {2, 3, tickerLine},
                   {3, 3, dateLine},
                   {23, 40, "WEEK"}});
}

void DrawRunningAverage(Console& con, std::span<const PriceRecord> weeks, const ChartMeasure& chart) {
  const std::vector<stock::ChartPoint> points = stock::RunningAveragePoints(weeks, chart);
  for (std::size_t k = 1; k < points.size(); ++k) {
    con.DrawLine(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y, kRunningAverageColor,
                 stock::kRunningAverageStyle);
  }
}

// Without the running average its notice closes row 24, and the text screen scrolls rows 1 to 24:
// the chart moves up one text row (its top row holds nothing), the last prompt stands on row 24
// and row 25 stays blank, as on every other screen. So a terminal of 24 rows shows the whole
// chart, and a sixel picture, which stops above the terminal's last row, shows the prompt. The
// stock timer's screens scroll over all 25 rows again afterwards.
void WriteNoticeAndAwaitEnter(Console& con) {
  con.SetScrollRegion(1, kBottomRow);
  WriteAt(con, kBottomRow, kBottomColumn, "Insufficient prior records to chart the running average");
  con.SaveChartPictureAtPrompt();
  AwaitEnter(con, " The stock chart is correct - PRESS ENTER FOR MENU ", false);
  con.ResetScrollRegion();
}

// The running average where the file has the weeks for it, else the notice that it has not; then
// the last prompt, with the picture saved as it stands there.
void FinishChart(Console& con, std::span<const PriceRecord> weeks, const ChartMeasure& chart) {
  if (stock::HasRunningAverage(static_cast<long>(weeks.size()), chart.weeksToChart)) {
    DrawRunningAverage(con, weeks, chart);
    con.SaveChartPictureAtPrompt();
    AwaitEnterAt(con, kBottomRow, kBottomColumn, "PRESS ENTER FOR MENU ", false);
  } else {
    WriteNoticeAndAwaitEnter(con);
  }
}

[[noreturn]] void Chart(Session& s, bool askTicker) {
  ArmAbortKey(s);
  if (!s.mem().stock.graphicsPresent) RefuseWithoutGraphics(s);
  if (askTicker) {
    s.con.ClearScreen();
    AskTicker(s, {{10, 25, "WHAT STOCK DO YOU WANT"}});
  }
  const float weeksToChart = AskWeeksToChart(s);

  const std::string ticker = s.mem().stock.ticker;
  const std::vector<PriceRecord> weeks = stock::ReadWeeks(s.files, ticker);
  const auto records = static_cast<long>(weeks.size());
  switch (stock::RefusalToChart(records, weeksToChart)) {
    case stock::ChartRefusal::NoData:
      NoDataToStockTimerMenu(s);
    case stock::ChartRefusal::TooFewWeeks:
      RefuseTooFewWeeks(s);
    case stock::ChartRefusal::MoreWeeksThanData:
      RefuseMoreWeeksThanData(s, records);
    case stock::ChartRefusal::None:
      break;
  }
  // A window of equal prices fails here, still in text mode, with the stock timer's error message.
  const ChartMeasure chart = stock::MeasureChart(weeks, weeksToChart);
  if (!stock::DrawChart(s.con, ticker, weeks, chart)) RefuseOutOfGraphicRange(s);
  TextModeToStockTimerMenu(s);
}

}  // namespace

namespace stock {

ChartRefusal RefusalToChart(long records, float weeksToChart) {
  if (records == 0) return ChartRefusal::NoData;
  if (weeksToChart < kFewestChartWeeks || records < kFewestChartRecords) return ChartRefusal::TooFewWeeks;
  if (weeksToChart > static_cast<float>(records)) return ChartRefusal::MoreWeeksThanData;
  return ChartRefusal::None;
}

bool DrawChart(Console& con, const std::string& ticker, std::span<const PriceRecord> weeks, const ChartMeasure& chart) {
  StartPicture(con);
  const std::optional<std::string> lastDate = DrawPriceLine(con, weeks, chart);
  if (!lastDate) return false;
  DrawAxesAndAverageLine(con, chart);
  WriteLabels(con, ticker, *lastDate, chart);
  FinishChart(con, weeks, chart);
  return true;
}

}  // namespace stock

void PriceChart(Session& s) { Chart(s, true); }

void PriceChartOfTicker(Session& s) { Chart(s, false); }

}  // namespace supl
