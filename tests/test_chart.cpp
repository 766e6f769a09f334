// The price chart in a session: the picture it draws, its labels and notices, its refusals, F1,
// the ways in from the stock timer menu and the view, the chart picture file and the way back to
// the stock timer menu in text mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/graphics/Framebuffer.h"
#include "console/terminal/KeyTraps.h"
#include "STKSTUDY/StockCommands.h"
#include "tests/StockProgramFixture.h"

namespace supl::testing {
namespace {

constexpr int kBlue = 1;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// A line of the screen with texts at their columns, trailing blanks removed, as row() gives it.
std::string RowOf(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line(80, ' ');
  for (const auto& [column, text] : texts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

class ChartTest : public StockProgramSession {
 protected:
  ChartTest() { graphicsFlag('1'); }

  // SETIT with this graphics flag.
  void graphicsFlag(char flag) const {
    std::string record = std::string(1, flag) + "  " + EncodeInt16(0);
    record.resize(RecordFiles::kDefaultRecordLength, ' ');
    writeFile("QUILM/SETIT", record);
  }
  // Stock timer menu choice 6 for the ticker and the weeks.
  void chart(const std::string& ticker, const std::string& weeks) {
    choose('6');
    answer(ticker);
    answer(weeks);
  }

  const Framebuffer& picture() const {
    if (!screen().picture()) throw std::logic_error("not in graphics mode");
    return *screen().picture();
  }
  int pixel(int x, int y) const { return picture().pixel(x, y); }
  // How many pixels of the colour lie in the row y between x0 and x1 (both included).
  int countInRow(int y, int x0, int x1, int color) const {
    int count = 0;
    for (int x = x0; x <= x1; ++x) count += pixel(x, y) == color;
    return count;
  }
  int countInColumn(int x, int y0, int y1, int color) const {
    int count = 0;
    for (int y = y0; y <= y1; ++y) count += pixel(x, y) == color;
    return count;
  }
  // The pixels of the text cell at row and column that show the character.
  int inkInCell(int r, int c) const {
    int count = 0;
    for (int y = 8 * (r - 1); y < 8 * r; ++y) count += countInRow(y, 8 * (c - 1), 8 * c - 1, kYellow);
    return count;
  }
  bool backInTextAtTheMenu() const { return atStockTimerMenu() && screen().videoMode() == VideoMode::Text; }

  // 13 weeks after 12 older ones of 100: 120 and 80 in turn, then 100. The average is 100, the
  // range 20, the scale 2.8: 120 lies on y = 24, 80 on 136, 100 on the average line.
  void thirteenWeeksAfterTwelve() {
    std::vector<float> prices = SamePrice(12, 100);
    for (int k = 1; k <= 12; ++k) prices.push_back(k % 2 ? 120.0f : 80.0f);
    prices.push_back(100);
    priceFile("ABC", PricesBytes(prices));
  }
};

// x(k) and y(q) of the chart of thirteenWeeksAfterTwelve.
int ThirteenWeekX(int k) { return 46 * k + 10; }
int ThirteenWeekY(int k) { return k == 13 ? 80 : k % 2 ? 24 : 136; }

TEST_F(ChartTest, DrawsThePriceLineTheAxesAndTheAverageLine) {
  thirteenWeeksAfterTwelve();
  chart("abc", "13");
  run();
  ASSERT_EQ(screen().videoMode(), VideoMode::Graphics);
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(pixel(ThirteenWeekX(k), ThirteenWeekY(k)), kYellow) << k;
  // Between week 1 (56, 24) and week 2 (102, 136) the line takes one pixel of every row.
  for (int y = 25; y < 70; ++y) EXPECT_EQ(countInRow(y, 56, 101, kYellow), 1) << y;
  // The axes, end points included, and nothing beyond them.
  EXPECT_EQ(countInColumn(10, 10, 160, kYellow), 151);
  EXPECT_EQ(pixel(10, 9), kBlue);
  EXPECT_EQ(countInRow(160, 10, 620, kYellow), 611);
  EXPECT_EQ(pixel(621, 160), kBlue);
  // The average line from x(1) to x(13); the running average's dots cross it where it is white.
  EXPECT_EQ(countInRow(80, 56, 608, kYellow) + countInRow(80, 56, 608, kWhite), 553);
  EXPECT_EQ(pixel(55, 80), kBlue);
  EXPECT_EQ(pixel(609, 80), kBlue);
}

TEST_F(ChartTest, DotsTheRunningAverageOneInFour) {
  // Week 1's running average: twelve weeks of 100 and one of 120, 100 + 20 / 13, on y = 75.69;
  // week 2's: 100, on the average line.
  thirteenWeeksAfterTwelve();
  chart("ABC", "13");
  run();
  EXPECT_EQ(pixel(56, 76), kWhite);
  for (int i = 0; i < 46; ++i) {
    EXPECT_EQ(countInColumn(56 + i, 70, 85, kWhite), i % 4 == 0 ? 1 : 0) << i;
  }
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(pixel(ThirteenWeekX(k), k % 2 ? 76 : 80), kWhite) << k;
  EXPECT_EQ(row(24), " PRESS ENTER FOR MENU");
}

TEST_F(ChartTest, LabelsTheWeeksThePricesAndThePercentages) {
  thirteenWeeksAfterTwelve();
  chart("ABC", "13");
  run();
  EXPECT_EQ(row(2), "  STOCK TICKER - ABC");
  EXPECT_EQ(row(3), "  LAST DATE -- " + WeekDate(25));
  EXPECT_EQ(row(19),
            RowOf({{3, "HIGH   120.000    AVERAGE   100.000"}, {46, "LAST PRICE TO AVER ----- "}, {73, "  0.0%"}}));
  EXPECT_EQ(row(20),
            RowOf({{3, "LOW     80.000    LAST      100.000"}, {46, "PERCENT OFF FROM HIGH --"}, {73, "-16.7%"}}));
  // Weeks 2, 4, ... 12 at column x(k) / 8: 12.75, 24.25, 35.75, 47.25, 58.75, 70.25.
  EXPECT_EQ(row(22), RowOf({{13, " 2 "}, {24, " 4 "}, {36, " 6 "}, {47, " 8 "}, {59, " 10 "}, {70, " 12 "}}));
  EXPECT_EQ(row(23), RowOf({{40, "WEEK"}}));
  // The texts are drawn into the picture in yellow on blue.
  EXPECT_GT(inkInCell(22, 14), 0);
  EXPECT_EQ(inkInCell(22, 13), 0);
  EXPECT_GT(inkInCell(19, 3), 0);
  EXPECT_EQ(cell(19, 3).fg, kYellow);
  EXPECT_EQ(cell(19, 3).bg, kBlue);
}

TEST_F(ChartTest, TenWeeksOfElevenRecordsHaveNoRunningAverageAndTheChartMovesUpARow) {
  // The oldest week, far above the others, is not charted: weeks 2 ... 11 average 100, with the
  // newest, 190, on the high.
  std::vector<float> prices{500};
  for (float price : SamePrice(9, 90)) prices.push_back(price);
  prices.push_back(190);
  priceFile("ABC", PricesBytes(prices));
  chart("ABC", "10");
  run();
  // The notice closes row 24 and the screen scrolls: every text and pixel stands a row (8 pixels)
  // higher, the prompt on row 24 and row 25 blank.
  EXPECT_EQ(row(1), "  STOCK TICKER - ABC");
  EXPECT_EQ(row(18).substr(0, 37), "  HIGH   190.000    AVERAGE   100.000");
  EXPECT_EQ(row(19),
            RowOf({{3, "LOW     90.000    LAST      190.000"}, {46, "PERCENT OFF FROM HIGH --"}, {73, "  0.0%"}}));
  EXPECT_EQ(row(21), RowOf({{16, " 2 "}, {31, " 4 "}, {46, " 6 "}, {61, " 8 "}, {76, " 10 "}}));
  EXPECT_EQ(row(22), RowOf({{40, "WEEK"}}));
  EXPECT_EQ(row(23), " Insufficient prior records to chart the running average");
  EXPECT_EQ(row(24), " The stock chart is correct - PRESS ENTER FOR MENU");
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(screen().cursorRow(), 24);
  EXPECT_EQ(countInRow(152, 10, 620, kYellow), 611);
  EXPECT_EQ(countInColumn(10, 2, 152, kYellow), 151);
  EXPECT_EQ(pixel(70, 78), kYellow);   // week 1, 90: y = 80 + 10 x 56 / 90, a row up
  EXPECT_EQ(pixel(610, 16), kYellow);  // week 10 on the high
  for (int y = 0; y < 200; ++y) ASSERT_EQ(countInRow(y, 0, 639, kWhite), 0) << y;
  for (int y = 192; y < 200; ++y) ASSERT_EQ(countInRow(y, 0, 639, kBlue), 640) << y;

  priceFile("ABC", PricesBytes(prices));
  chart("ABC", "10");
  enter();
  run();
  EXPECT_TRUE(backInTextAtTheMenu());
  EXPECT_EQ(screen().scrollBottom(), 25);
}

TEST_F(ChartTest, AHundredAndFourWeeksStandFivePixelsApartWithEveryTenthLabelled) {
  std::vector<float> prices;
  for (int r = 1; r <= 104; ++r) prices.push_back(static_cast<float>(r));
  priceFile("ABC", PricesBytes(prices));
  chart("ABC", "104");
  run();
  // Average 52.5, range 51.5: y(q) = 80 - (q - 52.5) x 56 / 51.5. With no weeks before them for
  // the running average the chart stands a row (8 pixels) higher.
  EXPECT_EQ(pixel(15, 136 - 8), kYellow);
  EXPECT_EQ(pixel(270, 81 - 8), kYellow);  // week 52, 52: y = 80.54
  EXPECT_EQ(pixel(530, 24 - 8), kYellow);
  EXPECT_EQ(text(21, 8, 4), " 10 ");  // x = 60: 7.5 rounds to 8
  EXPECT_EQ(text(21, 14, 4), " 20 ");
  EXPECT_EQ(text(21, 32, 4), " 50 ");  // x = 260: 32.5 rounds to 32
  EXPECT_EQ(text(21, 64, 5), " 100 ");
  EXPECT_EQ(text(19, 73, 6), "  0.0%");  // the newest week is the high
}

TEST_F(ChartTest, RefusalsEndInTheStockTimerMenuInTextMode) {
  struct Case {
    const char* name;
    char graphics;
    std::string bytes;
    const char* weeks;
    std::vector<std::pair<int, std::string>> rows;
  };
  const std::string tooFew = Spaces(21) + "CAN NOT CHART LESS THAN TEN WEEKS";
  const std::string elevenWeeks = Spaces(25) + "REQUIRES 11 WEEKS OF DATA";
  const std::string returnToMenu = Spaces(23) + "PRESS ENTER TO RETURN TO MENU";
  const Case cases[] = {
      {"no graphics",
       '0',
       PricesBytes(SamePrice(20, 5)),
       nullptr,
       {{10, Spaces(14) + "You do not have the required graphic capability"},
        {11, Spaces(14) + "Requires EGA or VGA system"},
        {13, Spaces(14) + "PRESS ENTER TO RETURN TO MENU"}}},
      {"9 weeks", '1', PricesBytes(SamePrice(20, 5)), "9", {{10, tooFew}, {11, elevenWeeks}, {13, returnToMenu}}},
      {"10 records", '1', PricesBytes(SamePrice(10, 5)), "10", {{10, tooFew}, {11, elevenWeeks}, {13, returnToMenu}}},
      {"more weeks than records",
       '1',
       PricesBytes(SamePrice(15, 5)),
       "20",
       {{12, Spaces(24) + "CHART HOW MANY WEEKS? 20"}, {13, "ONLY 15 WEEKS OF DATA EXISTS"}, {14, "PRESS ENTER?"}}},
      {"no data", '1', "", "13", {{10, Spaces(25) + "FILE DOES NOT EXIST OR HAS NO DATA"}}},
  };
  console.SetChartPicturePath(path("chart.png"));
  for (const Case& c : cases) {
    graphicsFlag(c.graphics);
    priceFile("ABC", c.bytes);
    const auto refusal = [&] {
      choose('6');
      if (!c.weeks) return;
      answer("ABC");
      answer(c.weeks);
    };
    const int beepsBefore = terminal.beeps;
    refusal();
    run();
    EXPECT_EQ(screen().videoMode(), VideoMode::Text) << c.name;
    for (const auto& [r, text] : c.rows) EXPECT_EQ(row(r), text) << c.name << " row " << r;
    EXPECT_EQ(terminal.beeps, beepsBefore + 1) << c.name;
    refusal();
    enter();
    run();
    EXPECT_TRUE(backInTextAtTheMenu()) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(path("chart.png")));
}

TEST_F(ChartTest, AFlatWindowEndsWithTheStockTimersErrorMessage) {
  std::vector<float> prices = SamePrice(5, 20);
  for (float price : SamePrice(10, 12)) prices.push_back(price);
  priceFile("ABC", PricesBytes(prices));
  chart("ABC", "10");
  idle();
  run();
  EXPECT_EQ(terminal.screensAtWaits.back().text(10, 32, 13), "UNKNOWN ERROR");
  EXPECT_EQ(terminal.screensAtWaits.back().videoMode(), VideoMode::Text);
  EXPECT_TRUE(atHomeScreen());
}

TEST_F(ChartTest, FOneAbortsUpToTheWeeksQuestionAndDoesNothingAfterIt) {
  thirteenWeeksAfterTwelve();
  counter(2);
  choose('6');
  pressF(1);
  answer("ABC");
  run();
  EXPECT_TRUE(backInTextAtTheMenu());
  EXPECT_EQ(counter(), CounterBytes(0));

  counter(2);
  choose('6');
  answer("ABC");
  idle();  // F1 comes once the weeks are asked
  pressF(1);
  answer("13");
  run();
  EXPECT_TRUE(backInTextAtTheMenu());
  EXPECT_EQ(counter(), CounterBytes(0));

  counter(2);
  chart("ABC", "13");
  const int beepsBefore = terminal.beeps;
  idle();
  pressF(1);  // an ordinary key now, which the prompt refuses with the bell
  run();
  EXPECT_EQ(console.keyTraps().state(1), TrapState::Off);
  EXPECT_EQ(terminal.beeps, beepsBefore + 1);
  EXPECT_EQ(row(24), " PRESS ENTER FOR MENU");
  chart("ABC", "13");
  idle();
  pressF(1);
  enter();
  run();
  EXPECT_TRUE(backInTextAtTheMenu());
  EXPECT_EQ(counter(), CounterBytes(2));
}

// The calculator opened from the chart draws over the picture; the home screen after it is text
// again, so that the programs chosen there clear their own rows, not the whole picture.
TEST_F(ChartTest, TheHomeScreenAfterTheCalculatorOfTheChartIsInTextMode) {
  thirteenWeeksAfterTwelve();
  chart("ABC", "13");
  idle();
  pressF(7);
  enter();
  type("X");
  run();
  EXPECT_TRUE(atHomeScreen());
  EXPECT_EQ(screen().videoMode(), VideoMode::Text);
}

TEST_F(ChartTest, TheViewAndItsRateOfIncreaseChartTheViewedStock) {
  thirteenWeeksAfterTwelve();
  for (const bool throughTheRate : {false, true}) {
    const auto way = [&] {
      choose('4');
      answer("ABC");
      answer("13");
      if (throughTheRate) type("1");
      type("2");
    };
    way();
    run();
    EXPECT_EQ(row(10), "") << throughTheRate;  // no ticker asked
    EXPECT_EQ(row(12), Spaces(24) + "CHART HOW MANY WEEKS?") << throughTheRate;
    way();
    answer("13");
    run();
    EXPECT_EQ(row(2), "  STOCK TICKER - ABC") << throughTheRate;
    EXPECT_EQ(pixel(ThirteenWeekX(1), ThirteenWeekY(1)), kYellow) << throughTheRate;
    way();
    answer("13");
    enter();
    run();
    EXPECT_TRUE(backInTextAtTheMenu()) << throughTheRate;
  }
}

TEST_F(ChartTest, TheChartPictureIsWrittenAtTheLastPrompt) {
  thirteenWeeksAfterTwelve();
  const std::filesystem::path png = path("chart.png");
  console.SetChartPicturePath(png);
  chart("ABC", "13");
  run();
  ASSERT_TRUE(std::filesystem::exists(png));
  const std::string bytes = fileBytes("chart.png");
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\x02\x80\0\0\0\xc8", 8));  // 640 by 200
  EXPECT_EQ(console.chartPictureFailure(), "");
}

// The chart subcommand runs the same drawing into a console without a terminal: its picture is the
// one the screen's chart writes, with the running average and with the notice in its place.
TEST_F(ChartTest, TheChartCommandWritesTheScreensPicture) {
  thirteenWeeksAfterTwelve();
  for (const char* weeks : {"13", "10"}) {
    SCOPED_TRACE(weeks);
    console.SetChartPicturePath(path("screen.png"));
    chart("ABC", weeks);
    run();
    CommandIo io{root, {}, clock, {}, {}};
    const float w = std::stof(weeks);
    ASSERT_EQ(stock::ChartCommand(io, {"abc", w, path("command.png")}), 0) << io.err;
    EXPECT_EQ(fileBytes("command.png"), fileBytes("screen.png"));
  }
}

TEST_F(ChartTest, TheChartCommandSaysWhatTheChartRefuses) {
  priceFile("ABC", PricesBytes(SamePrice(12, 100)));
  priceFile("LOW", PricesBytes(SamePrice(5, 100)));
  const struct {
    std::string ticker;
    float weeks;
    std::string message;
  } cases[] = {
      {"XYZ", 10, "XYZ: FILE DOES NOT EXIST OR HAS NO DATA"},
      {"LOW", 10, "LOW: CAN NOT CHART LESS THAN TEN WEEKS - REQUIRES 11 WEEKS OF DATA"},
      {"ABC", 9, "CAN NOT CHART LESS THAN TEN WEEKS"},
      {"ABC", 13, "ABC: ONLY 12 WEEKS OF DATA EXISTS"},
      {"ABC", 12, "ABC: the prices of the weeks are all the same"},
      {"A1", 12, "\"A1\" is not a ticker"},
  };
  for (const auto& c : cases) {
    CommandIo io{root, {}, clock, {}, {}};
    EXPECT_EQ(stock::ChartCommand(io, {c.ticker, c.weeks, path("c.png")}), 1) << c.ticker;
    EXPECT_NE(io.err.find(c.message), std::string::npos) << io.err;
  }
  EXPECT_FALSE(std::filesystem::exists(path("c.png")));
}

}  // namespace
}  // namespace supl::testing
