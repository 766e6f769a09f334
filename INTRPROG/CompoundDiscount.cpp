/*
 * Runs three interest programs on the console: compounding a single value, discounting a single
 * value, and discounting a series of yields. Each asks for its figures, has the formulas worked
 * out elsewhere, prints the result and ends in FinishRun with a closing question and itself as an
 * argument. All three keep their figures in the same compoundDiscount values of the session, so a
 * field such as the nominal rate is shared between them. The two discounting programs first have a
 * frequency chosen from one table; it settles the period's name and, once the rate is known, the
 * period factor.
 */
#include "INTRPROG/CompoundDiscount.h"

#include <array>
#include <string_view>

#include "console/numbers/Arithmetic.h"
#include "console/numbers/NumberParse.h"
#include "console/terminal/ScreenForm.h"
#include "INTRPROG/CompoundingFormulas.h"
#include "INTRPROG/FormLines.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// After this many entries EnterYields stops by itself, just as if "X" had been typed.
constexpr float kMostSeriesEntries = 1000;
constexpr std::string_view kSeriesTitle = "DISCOUNT A SERIES OF YIELDS AT A GIVEN INTEREST RATE";

// The two discounting programs word their frequency menus and period names a little differently.
enum class Discounting { SingleValue, Series };

// One way of discounting, with its wording for both programs. The divisor is the number of periods
// in a year times 100, so it takes a yearly percentage to a fraction per period: 12 percent over
// 1200 is 0.01 a month.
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
  // The single value program asks "HOW MANY DAYS" and needs the plural; the series asks for the
  // return of "DAY NUMBER 1" and needs the singular.
  std::string_view periodName(Discounting d) const {
    return d == Discounting::SingleValue ? singleValuePeriodName : seriesPeriodName;
  }
};

// The rows are printed in this order. Each key stands both in its own field and inside the two
// menu lines, so a change of key has to be made in all three places.
constexpr std::array<Frequency, 4> kFrequencies{{
    {'1', 36500, "IF DISCOUNTING DAILY ---------- PRESS 1", "IF DISCOUNTING DAILY ------------ PRESS 1", "DAYS", "DAY"},
    {'2', 1200, "IF DISCOUNTING MONTHLY -------- PRESS 2", "IF DISCOUNTING MONTHLY ---------- PRESS 2", "MONTHS",
     "MONTH"},
    {'3', 400, "IF DISCOUNTING QUARTERLY ------ PRESS 3", "IF DISCOUNTING QUARTERLY -------- PRESS 3", "QUARTERS",
     "QUARTER"},
    {'4', 100, "IF DISCOUNTING ANNUALLY ------- PRESS 4", "IF DISCOUNTING ANNUALLY --------- PRESS 4", "YEARS", "YEAR"},
}};

// Only a key of exactly one character can match; an empty or longer one gives null, as does any
// other character. The pointer leads into the constant table, so it stays valid after the call.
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
  // This refers to session memory, so a refused key stands there too until the next one replaces
  // it. After a refusal the bell sounds and the whole title screen is drawn again.
  std::string& choice = s.mem().interest.shared.menuChoice;
  for (;;) {
    drawTitleScreen();
    choice = s.con.WaitForKey();
    if (const Frequency* f = FindFrequency(choice)) return *f;
    s.con.Beep();
  }
}

// Call this only after the nominal rate has been typed, since the period factor is worked out from
// it here and is not renewed later.
void TakeFrequency(CompoundDiscountValues& v, const Frequency& f, Discounting d) {
  v.periodName = f.periodName(d);
  v.periodFactor = PeriodFactor(v.nominalRate, f.divisor);
}

// Asks for the yields one period after another until "X" or the last entry; keeps the totals.
void EnterYields(Session& s, CompoundDiscountValues& v) {
  Console& con = s.con;
  // The counter is a field of the session values and keeps its last figure: "X" at entry 4 leaves
  // it at 4 with three yields added, and a full series leaves it at 1001.
  for (v.entryNumber = 1; v.entryNumber <= kMostSeriesEntries; ++v.entryNumber) {
    WriteAt(con, 19, 14, "IF NO MORE ENTRIES, ENTER 'X' FOR REPORT");
    // The blanks wipe the previous question and its answer; without them the end of a longer old
    // line would remain beside the new one.
    WriteAt(con, 17, 14, Rule(' ', 63));
    WriteAt(con, 17, 14, "WHAT IS THE  RETURN FOR THE " + v.periodName + " NUMBER", LineEnd::KeepOpen);
    con.PrintNumber(v.entryNumber, LineEnd::KeepOpen);
    std::string entry;
    con.PromptedInput("", true, entry);
    // The test for "X" has to come before the conversion to a number, which would take the letter
    // for a yield of 0 and go on asking.
    if (entry == "x" || entry == "X") return;
    // Whatever is not a number counts as a yield of 0 for its period.
    v.yield = Store(LeadingNumberValue(entry));
    // A yield of 0 is added like any other, under its own entry number, so the yields after it
    // keep their right periods.
    AddYield(v.series, v.yield, static_cast<int>(v.entryNumber), v.periodFactor, v.initialInvestment);
  }
}

// Only the total present value is worked out here; the other amounts are printed as EnterYields
// left them. When "X" is the first entry, the income totals are still empty and the discounted
// principal is the initial investment.
void ShowSeriesReport(Session& s, const CompoundDiscountValues& v) {
  Console& con = s.con;
  const std::string& money = s.mem().interest.shared.moneyPicture;
  con.ClearScreen();
  WriteRuledTitle(con, {.row = 3, .column = 16, .title = kSeriesTitle, .ruleColumn = 14, .ruleLength = 56});
  PrintAmountLine(con, {15, "THE INITIAL INVESTMENT WAS", 56}, v.initialInvestment, money);
  PrintAmountLine(con, {15, "THE TOTAL INCOME WAS", 56}, v.series.totalIncome, money);
  con.PrintText("");
  PrintAmountLine(con, {15, "THE DISCOUNTED VALUE OF THE INCOME IS", 56}, v.series.discountedIncome, money);
  PrintAmountLine(con, {15, "THE DISCOUNTED VALUE OF THE PRINCIPAL IS ", 56}, v.series.discountedPrincipal, money);
  PrintAmountLine(con, {15, "THE TOTAL PRESENT VALUE IS ", 56}, TotalPresentValue(v.series), money);
}

}  // namespace

void CompoundSingleValue(Session& s) {
  Console& con = s.con;
  CompoundDiscountValues& v = s.mem().interest.compoundDiscount;
  con.ClearScreen();
  v.principal = v.nominalRate = v.rateFraction = v.compoundingsPerYear = v.years = v.compoundedValue = 0;
  WriteRuledTitle(
      con,
      {.row = 2, .column = 19, .title = "COMPOUND A SINGLE VALUE FOR 'N' PERIODS", .ruleColumn = 14, .ruleLength = 49});

  AskAt(con, 5, 17, "WHAT IS THE PRINCIPAL AMOUNT -------", true, v.principal);
  // Written as "not above zero" so that zero, a negative amount and a value that is not a number
  // all take this way out.
  if (!(v.principal > 0)) StartOverToMenu(s);
  AskAt(con, 6, 17, "WHAT IS THE NOMINAL INTEREST RATE --", true, v.nominalRate);
  v.rateFraction = RateFraction(v.nominalRate);
  AskAt(con, 7, 17, "COMPOUNDED HOW MANY TIMES A YEAR ---", true, v.compoundingsPerYear);
  if (!(v.compoundingsPerYear > 0)) StartOverToMenu(s);
  WriteAt(con, 9, 17, "Requests for years, then for additional days");
  AskAt(con, 10, 17, "COMPOUNDED FOR HOW MANY YEARS ------", true, v.years);
  AskAt(con, 11, 17, "PLUS HOW MANY DAYS -----------------", true, v.days);

  const SingleCompounding c = CompoundSingle(v.principal, v.rateFraction, v.compoundingsPerYear, v.years, v.days);
  // The years typed are replaced by the years that CompoundSingle returns, so from here on v.years
  // need not be the figure the user entered.
  v.years = c.years;
  v.periods = c.periods;
  v.compoundedValue = c.compoundedValue;

  con.MoveCursor(14, 17);
  PrintAmountLine(con, {17, "THE COMPOUNDED VALUE IS ----", 48}, v.compoundedValue,
                  s.mem().interest.shared.moneyPicture);
  FinishRun(s, ClosingQuestion{2, 2, 17, false}, CompoundSingleValue);
}

// The frequency is chosen before anything else because the later question about the number of
// periods names the period. The reference it returns leads into the constant table and so outlives
// the title screen.
void DiscountSingleValue(Session& s) {
  Console& con = s.con;
  CompoundDiscountValues& v = s.mem().interest.compoundDiscount;
  const Frequency& frequency = ChooseFrequency(s, [&con] {
    con.ClearScreen();
    WriteRuledTitle(con, {.row = 8,
                          .column = 20,
                          .title = "DISCOUNT A SINGLE VALUE FOR 'N' PERIODS",
                          .ruleColumn = 20,
                          .ruleLength = 39});
    PrintFrequencyMenu(con, Discounting::SingleValue, 20);
  });

  AskAt(con, 16, 20, "WHAT IS THE VALUE TO BE DISCOUNTED", true, v.valueToDiscount);
  AskAt(con, 17, 20, "WHAT IS THE NOMINAL INTEREST RATE", true, v.nominalRate);
  TakeFrequency(v, frequency, Discounting::SingleValue);
  con.TabTo(20);
  con.PrintText("DISCOUNT FOR HOW MANY " + v.periodName);
  // The question is already on the screen, so the prompt is empty and only the answer's place is
  // given. The longest question, the one with QUARTERS, has 30 characters and ends in column 49,
  // so column 52 is clear of it and the answer stands in the same place for every frequency.
  AskAt(con, 18, 52, "", false, v.numberOfPeriods);
  // The result is stored as a single before it is printed, so the report shows the stored figure.
  v.discountedValue = Store(PresentValue(v.valueToDiscount, v.periodFactor, v.numberOfPeriods));

  const std::string& money = s.mem().interest.shared.moneyPicture;
  con.ClearScreen();
  WriteRuledTitle(con, {.row = 10,
                        .column = 18,
                        .title = "DISCOUNT OF A SINGLE VALUE FOR 'N' PERIODS",
                        .ruleColumn = 16,
                        .ruleLength = 46});
  con.TabTo(17);
  WriteParts(con, {"THE DISCOUNT PERIOD -", PlainNumber(v.numberOfPeriods), v.periodName + " AT",
                   PlainNumber(v.nominalRate), "%"});
  con.PrintText("");
  PrintAmountLine(con, {17, "THE INITIAL VALUE WAS ------", 48}, v.valueToDiscount, money);
  PrintAmountLine(con, {17, "THE DISCOUNTED VALUE IS ----", 48}, v.discountedValue, money);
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
    WriteRuledTitle(con, {.row = 3, .column = 9, .title = kSeriesTitle, .ruleColumn = 9, .ruleLength = 52});
    con.PrintText("");
    PrintFrequencyMenu(con, Discounting::Series, 14);
  });

  AskAt(con, 13, 14, "WHAT IS THE INITIAL INVESTMENT", true, v.initialInvestment);
  AskAt(con, 14, 14, "DISCOUNT INCOME AT WHAT INTEREST RATE", true, v.nominalRate);
  // This must stand between the rate and the yields: it reads the rate just typed, and EnterYields
  // uses the period name in its question and the factor for each yield.
  TakeFrequency(v, frequency, Discounting::Series);
  // Before the first yield no period has passed: the principal is worth the investment itself.
  v.series.discountedPrincipal = v.initialInvestment;
  EnterYields(s, v);

  ShowSeriesReport(s, v);
  FinishRun(s, ClosingQuestion{3, 3, 15, false}, DiscountSeries);
}

}  // namespace supl
