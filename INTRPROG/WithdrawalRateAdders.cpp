/*
 * Runs three console calculations that share one withdrawalRateAdders record in the session. Each
 * asks for its entries on a cleared screen, passes them to the formula functions, prints the
 * result and ends by giving FinishRun a closing question and its own function. Because the record
 * is shared, values left by one calculation are still there when another starts, and two of the
 * three zero some fields first. The functions are declared as not returning, so their paths have
 * to end in a call that leaves them.
 */
#include "INTRPROG/WithdrawalRateAdders.h"

#include <optional>
#include <string_view>

#include "console/numbers/Picture.h"
#include "console/terminal/ScreenForm.h"
#include "INTRPROG/CompoundingFormulas.h"
#include "INTRPROG/FormLines.h"
#include "INTRPROG/ImpliedRateSearch.h"
#include "INTRPROG/InterestPrograms.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// A refused form: the message on row 2 of a cleared screen, above the form asked again.
void ShowFormRefusal(Console& con, std::string_view message) {
  // The screen is cleared before the message is written, and the form that follows must not clear
  // it again or the message would be lost.
  con.Beep();
  con.ClearScreen();
  con.PrintText("");
  con.PrintText(message);
}

// Leaves clearing to its callers and starts at row 4, which keeps a refusal on row 2 in view.
void AskImpliedRateForm(Console& con, WithdrawalRateAddersValues& v) {
  WriteRuledTitle(con, {.row = 4,
                        .column = 10,
                        .title = "INTEREST RATE TO COMPOUND A PRINCIPAL AMOUNT TO A GIVEN VALUE",
                        .ruleColumn = 10,
                        .ruleLength = 61});
  AskAt(con, 7, 20, "WHAT IS THE PRINCIPAL AMOUNT ---- ", true, v.principal);
  AskAt(con, 8, 20, "WHAT IS THE COMPOUNDED AMOUNT --- ", true, v.compoundedAmount);
  AskAt(con, 9, 20, "COMPOUND HOW MANY TIMES A YEAR -- ", true, v.compoundingsPerYear);
  con.PrintText("");
  con.TabTo(17);
  con.PrintText("Requests for years, then for additional days");
  AskAt(con, 12, 20, "COMPOUND FOR HOW MANY YEARS -- ", true, v.years);
  AskAt(con, 13, 20, "PLUS HOW MANY DAYS ----------- ", true, v.days);
  // From here on years holds the whole term, days included, so the check for positive entries and
  // the period count both work on the combined value.
  v.years = YearsWithDays(v.years, v.days);
}

// Asks the form until its entries are accepted and a rate is found; keeps the rate per period.
void FindImpliedRate(Console& con, WithdrawalRateAddersValues& v) {
  // The only way out is a rate that was found; each refusal shows its message and leads back to
  // the form.
  for (;;) {
    AskImpliedRateForm(con, v);
    if (!(v.principal > 0 && v.compoundedAmount > 0 && v.compoundingsPerYear > 0 && v.years > 0)) {
      ShowFormRefusal(con, "ALL ENTRIES MUST BE GREATER THAN ZERO");
      continue;
    }
    if (v.compoundedAmount < v.principal) {
      ShowFormRefusal(con, "COMPOUNDED AMOUNT MUST BE GREATER THAN PRINCIPAL");
      continue;
    }
    // Computed only after the entries have passed both checks, and needed by the search as the
    // exponent's period count.
    v.periods = CompoundingPeriods(v.compoundingsPerYear, v.years);
    // An empty result means the search found no rate, which is handled like a refused entry and
    // not as an error.
    if (const std::optional<float> rate = FindPeriodRate(v.principal, v.compoundedAmount, v.periods)) {
      v.periodRateX = *rate;
      return;
    }
    ShowFormRefusal(con, "RATE TOO HIGH TO FIND - OVER 25,600 % PER PERIOD");
  }
}

}  // namespace

void UniformWithdrawals(Session& s) {
  Console& con = s.con;
  // A reference into the session's memory, so entries and results outlast this call.
  WithdrawalRateAddersValues& v = s.mem().interest.withdrawalRateAdders;
  con.ClearScreen();
  WriteAt(con, 3, 23, "UNIFORM WITHDRAWALS TO DEPLETE AN");
  WriteRuledTitle(con,
                  {.row = 4, .column = 27, .title = "INTEREST BEARING ACCOUNT", .ruleColumn = 15, .ruleLength = 49});
  AskAt(con, 6, 19, "WHAT IS THE INITIAL INVESTMENT ----", true, v.initialInvestment);
  AskAt(con, 7, 19, "WHAT IS THE NOMINAL INTEREST RATE -", true, v.nominalRate);
  AskAt(con, 8, 19, "HOW MANY WITHDRAWALS PER YEAR -----", true, v.withdrawalsPerYear);
  AskAt(con, 9, 19, "PAYMENTS OVER HOW MANY YEARS ------", true, v.years);
  // One entry at or below zero gives up the whole run, unlike the implied rate form, which asks
  // again.
  if (!(v.initialInvestment > 0 && v.nominalRate > 0 && v.withdrawalsPerYear > 0 && v.years > 0)) {
    StartOverToMenu(s);
  }

  v.periodRate = WithdrawalPeriodRate(v.nominalRate, v.withdrawalsPerYear);
  v.withdrawal = UniformWithdrawal(v.initialInvestment, v.periodRate, v.withdrawalsPerYear, v.years);
  con.MoveCursor(11, 19);
  // Only the printed amount is rounded to cents; the record keeps the withdrawal as computed.
  PrintAmountLine(con, {19, "AMOUNT OF EACH WITHDRAWAL = ", 47}, RoundedToCents(v.withdrawal),
                  s.mem().interest.shared.withdrawalPicture);
  FinishRun(s, ClosingQuestion{1, 1, 19, false}, UniformWithdrawals);
}

void ImpliedInterestRate(Session& s) {
  Console& con = s.con;
  WithdrawalRateAddersValues& v = s.mem().interest.withdrawalRateAdders;
  con.ClearScreen();
  // Cleared once, before the form loop, so a refused form does not wipe the entries already held
  // in the record.
  v.principal = v.compoundedAmount = v.compoundingsPerYear = v.years = 0;
  FindImpliedRate(con, v);
  // Needs the period rate that FindImpliedRate stores, together with the compoundings per year
  // from the accepted form.
  v.yearlyRate = YearlyRate(v.periodRateX, v.compoundingsPerYear);

  con.TabTo(17);
  con.PrintText("THE SIMPLE ANNUAL INTEREST RATE IS ", LineEnd::KeepOpen);
  con.TabTo(54);
  con.PrintText(FormatPicture(v.yearlyRate, s.mem().interest.shared.ratePicture), LineEnd::KeepOpen);
  con.PrintText("%");
  FinishRun(s, ClosingQuestion{2, 2, 17, false}, ImpliedInterestRate);
}

void AnnualAdders(Session& s) {
  Console& con = s.con;
  WithdrawalRateAddersValues& v = s.mem().interest.withdrawalRateAdders;
  con.ClearScreen();
  v.principal = v.nominalRate = v.rateFraction = v.compoundingsPerYear = v.compoundedValue = 0;
  WriteRuledTitle(con, {.row = 4,
                        .column = 10,
                        .title = "COMPOUNDED VALUE WITH UNIFORM ANNUAL ADDERS TO PRINCIPAL",
                        .ruleColumn = 10,
                        .ruleLength = 56});
  AskAt(con, 6, 17, "WHAT IS THE PRINCIPAL AMOUNT ----- ", true, v.principal);
  AskAt(con, 7, 17, "ADD HOW MUCH PRINCIPAL EACH YEAR - ", true, v.adder);
  AskAt(con, 8, 17, "WHAT IS THE INTEREST RATE -------- ", true, v.nominalRate);
  // The formula takes this converted rate, while nominalRate keeps the entry as typed. It has to
  // be set after the rate is asked and before the compounding below.
  v.rateFraction = RateFraction(v.nominalRate);
  AskAt(con, 9, 17, "COMPOUNDED HOW MANY TIMES A YEAR - ", true, v.compoundingsPerYear);
  AskAt(con, 10, 17, "COMPOUNDED OVER HOW MANY YEARS --- ", true, v.years);

  // One call yields both the total invested and its compounded value, so the two printed lines
  // rest on the same entries.
  const AdderCompounding a =
      CompoundWithAnnualAdders(v.principal, v.adder, v.rateFraction, v.compoundingsPerYear, v.years);
  v.compoundedValue = a.compoundedValue;
  v.totalInvestment = a.totalInvestment;

  const std::string& money = s.mem().interest.shared.moneyPicture;
  con.PrintText("");
  PrintAmountLine(con, {17, "THE TOTAL INVESTMENT WAS", 43}, v.totalInvestment, money);
  PrintAmountLine(con, {17, "THE COMPOUNDED VALUE IS", 43}, v.compoundedValue, money);
  FinishRun(s, ClosingQuestion{2, 2, 17, false}, AnnualAdders);
}

}  // namespace supl
