#include "INTRPROG/CompoundDiscount.h"

#include <array>
#include <string_view>

#include "console/Arithmetic.h"
#include "console/NumberParse.h"
#include "INTRPROG/FormLines.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr float kMostSeriesEntries = 1000;

// The two discounting programs word their frequency menus and period names a little differently.
enum class Discounting { SingleValue, Series };

struct Frequency {
  char key;
  long double divisor;  // of the nominal rate in percent: 36500 = 365 days x 100
  std::string_view singleValueMenuLine;
  std::string_view seriesMenuLine;
  std::string_view singleValuePeriodName;
  std::string_view seriesPeriodName;

  std::string_view menuLine(Discounting d) const {
    return d == Discounting::SingleValue ? singleValueMenuLine : seriesMenuLine;
  }
  std::string_view periodName(Discounting d) const {
    return d == Discounting::SingleValue ? singleValuePeriodName : seriesPeriodName;
  }
};

constexpr std::array<Frequency, 4> kFrequencies{{
    {'1', 36500, "IF DISCOUNTING DAILY ---------- PRESS 1", "IF DISCOUNTING DAILY ------------ PRESS 1", "DAYS",
     "DAY"},
    {'2', 1200, "IF DISCOUNTING MONTHLY -------- PRESS 2", "IF DISCOUNTING MONTHLY ---------- PRESS 2", "MONTHS",
     "MONTH"},
    {'3', 400, "IF DISCOUNTING QUARTERLY ------ PRESS 3", "IF DISCOUNTING QUARTERLY -------- PRESS 3",
     "QUARTERS", "QUARTER"},
    {'4', 100, "IF DISCOUNTING ANNUALLY ------- PRESS 4", "IF DISCOUNTING ANNUALLY --------- PRESS 4", "YEARS",
     "YEAR"},
}};

const Frequency* FindFrequency(const std::string& key) {
  for (const Frequency& f : kFrequencies) {
    if (key.size() == 1 && key[0] == f.key) return &f;
  }
  return nullptr;
}

void PrintFrequencyMenu(Console& con, Discounting d, int column) {
  for (const Frequency& f : kFrequencies) {
    con.TabTo(column);
    con.PrintText(f.menuLine(d));
  }
}

// Shows the title screen until a frequency key is pressed; the key is kept as the menu choice.
template <typename DrawTitleScreen>
const Frequency& ChooseFrequency(Session& s, DrawTitleScreen drawTitleScreen) {
  std::string& choice = s.mem().interest.shared.menuChoice;
  for (;;) {
    drawTitleScreen();
    choice = s.con.WaitForKey();
    if (const Frequency* f = FindFrequency(choice)) return *f;
    s.con.Beep();
  }
}

void TakeFrequency(CompoundDiscountValues& v, const Frequency& f, Discounting d) {
  v.periodName = f.periodName(d);
  v.periodFactor = PeriodFactor(v.nominalRate, f.divisor);
}

// Asks for the yields one period after another until "X" or the last entry; keeps the totals.
void EnterYields(Session& s, CompoundDiscountValues& v) {
  Console& con = s.con;
  for (v.entryNumber = 1; v.entryNumber <= kMostSeriesEntries; ++v.entryNumber) {
    con.MoveCursor(19, 14);
    con.PrintText("IF NO MORE ENTRIES, ENTER 'X' FOR REPORT");
    con.MoveCursor(17, 14);
    con.PrintText(std::string(63, ' '));
    con.MoveCursor(17, 14);
    con.PrintText("WHAT IS THE  RETURN FOR THE " + v.periodName + " NUMBER", LineEnd::KeepOpen);
    con.PrintNumber(v.entryNumber, LineEnd::KeepOpen);
    std::string entry;
    con.PromptedInput("", true, entry);
    if (entry == "x" || entry == "X") return;
    // Whatever is not a number counts as a yield of 0 for its period.
    v.yield = Store(LeadingNumberValue(entry));
    AddYield(v.series, v.yield, static_cast<int>(v.entryNumber), v.periodFactor, v.initialInvestment);
  }
}

void ShowSeriesReport(Session& s, const CompoundDiscountValues& v) {
  Console& con = s.con;
  const std::string& money = s.mem().interest.shared.moneyPicture;
  con.ClearScreen();
  con.MoveCursor(3, 16);
  con.PrintText("DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE");
  PrintDoubleRule(con, 14, 56);
  PrintAmountLine(con, 15, "THE INITIAL INVESTMENT WAS", 56, v.initialInvestment, money);
  PrintAmountLine(con, 15, "THE TOTAL INCOME WAS", 56, v.series.totalIncome, money);
  con.PrintText("");
  PrintAmountLine(con, 15, "THE DISCOUNTED VALUE OF THE INCOME IS", 56, v.series.discountedIncome, money);
  PrintAmountLine(con, 15, "THE DISCOUNTED VALUE OF THE PRINCIPAL IS ", 56, v.series.discountedPrincipal, money);
  PrintAmountLine(con, 15, "THE TOTAL PRESENT VALUE IS ", 56, TotalPresentValue(v.series), money);
}

}  // namespace

void CompoundSingleValue(Session& s) {
  Console& con = s.con;
  CompoundDiscountValues& v = s.mem().interest.compoundDiscount;
  con.ClearScreen();
  v.principal = v.nominalRate = v.rateFraction = v.compoundingsPerYear = v.years = v.compoundedValue = 0;
  con.MoveCursor(2, 19);
  con.PrintText("COMPOUND A SINGLE VALUE FOR 'N' PERIODS");
  PrintDoubleRule(con, 14, 49);

  AskNumberAt(con, 5, 17, "WHAT IS THE PRINCIPAL AMOUNT -------", v.principal);
  if (!(v.principal > 0)) StartOverToMenu(s);
  AskNumberAt(con, 6, 17, "WHAT IS THE NOMINAL INTEREST RATE --", v.nominalRate);
  v.rateFraction = RateFraction(v.nominalRate);
  AskNumberAt(con, 7, 17, "COMPOUNDED HOW MANY TIMES A YEAR ---", v.compoundingsPerYear);
  if (!(v.compoundingsPerYear > 0)) StartOverToMenu(s);
  con.MoveCursor(9, 17);
  con.PrintText("Requests for years, then for additional days");
  AskNumberAt(con, 10, 17, "COMPOUNDED FOR HOW MANY YEARS ------", v.years);
  AskNumberAt(con, 11, 17, "PLUS HOW MANY DAYS -----------------", v.days);

  const SingleCompounding c = CompoundSingle(v.principal, v.rateFraction, v.compoundingsPerYear, v.years, v.days);
  v.years = c.years;
  v.periods = c.periods;
  v.factor = c.factor;
  v.compoundedValue = c.compoundedValue;

  con.MoveCursor(14, 17);
  PrintAmountLine(con, 17, "THE COMPOUNDED VALUE IS ----", 48, v.compoundedValue,
                  s.mem().interest.shared.moneyPicture);
  FinishRun(s, ClosingQuestion{2, 2, 17, false}, CompoundSingleValue);
}

void DiscountSingleValue(Session& s) {
  Console& con = s.con;
  CompoundDiscountValues& v = s.mem().interest.compoundDiscount;
  const Frequency& frequency = ChooseFrequency(s, [&con] {
    con.ClearScreen();
    con.MoveCursor(8, 20);
    con.PrintText("DISCOUNT A SINGLE VALUE FOR 'N' PERIODS");
    PrintDoubleRule(con, 20, 39);
    PrintFrequencyMenu(con, Discounting::SingleValue, 20);
  });

  AskNumberAt(con, 16, 20, "WHAT IS THE VALUE TO BE DISCOUNTED", v.valueToDiscount);
  AskNumberAt(con, 17, 20, "WHAT IS THE NOMINAL INTEREST RATE", v.nominalRate);
  TakeFrequency(v, frequency, Discounting::SingleValue);
  con.TabTo(20);
  con.PrintText("DISCOUNT FOR HOW MANY " + v.periodName);
  con.MoveCursor(18, 52);
  con.PromptedInput("", false, v.numberOfPeriods);
  v.discountedValue = Store(PresentValue(v.valueToDiscount, v.periodFactor, v.numberOfPeriods));

  const std::string& money = s.mem().interest.shared.moneyPicture;
  con.ClearScreen();
  con.MoveCursor(10, 18);
  con.PrintText("DISCOUNT OF A SINGLE VALUE FOR 'N' PERIODS");
  PrintDoubleRule(con, 16, 46);
  con.TabTo(17);
  con.PrintText("THE DISCOUNT PERIOD -", LineEnd::KeepOpen);
  con.PrintNumber(v.numberOfPeriods, LineEnd::KeepOpen);
  con.PrintText(v.periodName + " AT", LineEnd::KeepOpen);
  con.PrintNumber(v.nominalRate, LineEnd::KeepOpen);
  con.PrintText("%");
  con.PrintText("");
  PrintAmountLine(con, 17, "THE INITIAL VALUE WAS ------", 48, v.valueToDiscount, money);
  PrintAmountLine(con, 17, "THE DISCOUNTED VALUE IS ----", 48, v.discountedValue, money);
  FinishRun(s, ClosingQuestion{2, 2, 17, false}, DiscountSingleValue);
}

void DiscountSeries(Session& s) {
  Console& con = s.con;
  CompoundDiscountValues& v = s.mem().interest.compoundDiscount;
  // Every run starts from empty totals: the discounted income of a run is set back once its
  // closing question is answered, so no run ever adds to an earlier one's.
  v.series = YieldSeriesTotals{};
  const Frequency& frequency = ChooseFrequency(s, [&con] {
    con.ClearScreen();
    con.MoveCursor(3, 9);
    con.PrintText("DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE");
    PrintDoubleRule(con, 9, 52);
    con.PrintText("");
    PrintFrequencyMenu(con, Discounting::Series, 14);
  });

  AskNumberAt(con, 13, 14, "WHAT IS THE INITIAL INVESTMENT", v.initialInvestment);
  AskNumberAt(con, 14, 14, "DISCOUNT INCOME AT WHAT INTEREST RATE", v.nominalRate);
  TakeFrequency(v, frequency, Discounting::Series);
  // Before the first yield no period has passed: the principal is worth the investment itself.
  v.series.discountedPrincipal = v.initialInvestment;
  EnterYields(s, v);

  ShowSeriesReport(s, v);
  FinishRun(s, ClosingQuestion{3, 3, 15, false}, DiscountSeries);
}

}  // namespace supl
