// The running average of a window of weeks and the view's listing of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/base/Errors.h"
#include "STKSTUDY/RunningAverage.h"

namespace supl::stock {
namespace {

// Weeks whose price is their record number: 1, 2, 3, ...
std::vector<PriceRecord> NumberedWeeks(long n) {
  std::vector<PriceRecord> weeks;
  for (long r = 1; r <= n; ++r) weeks.push_back({"01/01/91", static_cast<float>(r)});
  return weeks;
}

// The listing as a text: H headings, C cleared, a record number for each week, P a pause.
class RecordedListing final : public WindowListing {
 public:
  void headings() override { events += events.empty() ? "H" : " H"; }
  void clear() override { events += " C"; }
  void week(long recordNumber, const PriceRecord&) override { events += " " + std::to_string(recordNumber); }
  void pause() override { events += " P"; }
  std::string events;
};

std::string Numbers(long from, long to) {
  std::string text;
  for (long r = from; r <= to; ++r) text += " " + std::to_string(r);
  return text;
}

struct WindowCase {
  const char* name;
  long records;
  float weeks, viewChoice;
  std::string listed;
  float average, first, last;
};

TEST(RunningAverage, ListsTheWindowWithItsPausesAndAveragesAllItsWeeks) {
  const std::vector<WindowCase> cases = {
      {"39 weeks, the last 13 shown", 39, 39, kListWindow, "H" + Numbers(27, 39), 20, 1, 39},
      {"39 weeks, all shown", 39, 39, kListAllThirtyNine,
       "H" + Numbers(1, 17) + " P" + Numbers(18, 34) + " P" + Numbers(35, 39), 20, 1, 39},
      {"13 of 20", 20, 13, kListWindow, "H" + Numbers(8, 20), 14, 8, 20},
      {"the entire file", 20, 20, kListEntireFile, "H" + Numbers(1, 17) + " P" + Numbers(18, 20), 10.5f, 1, 20},
      {"more than 39 without pauses", 50, 40, kListWindow, "H" + Numbers(11, 50), 30.5f, 11, 50},
      {"one record", 1, 1, kListEntireFile, "H 1", 1, 1, 1},
      // A fractional W: the start n - W + 1 is rounded halves to even; a window shorter than W
      // starts again one week further back.
      {"12.5 of 20", 20, 12.5f, kListWindow, "H" + Numbers(8, 20), 14.56f, 8, 20},
      {"12.5 of 21, widened", 21, 12.5f, kListWindow, "H" + Numbers(10, 21) + " C H" + Numbers(8, 21), 16.24f, 8, 21},
      {"19.5 of 20, widened up to record 1", 20, 19.5f, kListWindow,
       "H" + Numbers(2, 18) + " P" + Numbers(19, 20) + " C H" + Numbers(1, 17) + " P" + Numbers(18, 20),
       static_cast<float>(210 / 19.5L), 1, 20},
  };
  for (const WindowCase& c : cases) {
    RecordedListing listing;
    const WindowAverage a = RunningAverage(NumberedWeeks(c.records), c.weeks, c.viewChoice, &listing);
    EXPECT_EQ(listing.events, c.listed) << c.name;
    EXPECT_FLOAT_EQ(a.average, c.average) << c.name;
    EXPECT_EQ(a.first, c.first) << c.name;
    EXPECT_EQ(a.last, c.last) << c.name;
  }
}

TEST(RunningAverage, KeepsTheSumAsAStoredSingle) {
  // 16777216 + 1 is lost in a single: the sum of the two weeks stays 16777216.
  const std::vector<PriceRecord> weeks = {{"", 16777216.0f}, {"", 1.0f}};
  const WindowAverage a = RunningAverage(weeks, 2, kListEntireFile, nullptr);
  EXPECT_EQ(a.average, 8388608.0f);
}

TEST(RunningAverage, RaisesAnOverflowForAPriceThatIsNoNumberOrASumBeyondASingle) {
  const float most = std::numeric_limits<float>::max();
  struct DamagedCase {
    float second, third;
    const char* listed;  // before the error
  };
  for (const DamagedCase& c : std::vector<DamagedCase>{{std::numeric_limits<float>::quiet_NaN(), 3, "H 1"},
                                                       {std::numeric_limits<float>::infinity(), 3, "H 1"},
                                                       {most, most, "H 1 2"}}) {
    std::vector<PriceRecord> weeks = NumberedWeeks(3);
    weeks[1].price = c.second;
    weeks[2].price = c.third;
    RecordedListing listing;
    try {
      RunningAverage(weeks, 3, kListEntireFile, &listing);
      ADD_FAILURE() << c.second;
    } catch (const BasicError& e) {
      EXPECT_EQ(e.code(), kErrOverflow);
    }
    EXPECT_EQ(listing.events, c.listed) << c.second;
  }
}

}  // namespace
}  // namespace supl::stock
