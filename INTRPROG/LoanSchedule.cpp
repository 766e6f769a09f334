/*
 * Works out a loan's level payment, then walks the loan month by month and hands each step to a
 * ScheduleOutput. ComputeMonthlyRate must run before ComputePayment, which reads the monthly rate,
 * and RunSchedule needs the payment and month count ComputePayment leaves behind. All of them
 * share one LoanValues, whose principal AmortizeMonth overwrites with the remaining balance, so
 * whatever needs the original amount must come before the first month. The line writers place text
 * by column tables on a given LineWriter, and PaperSchedule joins them to a printer.
 */
#include "INTRPROG/LoanSchedule.h"

#include <cmath>

#include "console/numbers/Arithmetic.h"
#include "console/print/PrinterOutput.h"
#include "console/print/PrinterSetUp.h"

namespace supl {

namespace {

using Wide = long double;

constexpr float kMonthsPerYear = 12;
// Empty lines after every third year: fewer on the PCL printer, whose set-up gave it a top margin.
constexpr int kPageGapPcl = 11;
constexpr int kPageGapOther = 18;
constexpr char kFormFeed = '\x0c';

// Filled by position, so the order must follow ScheduleColumns: two heading rows, the five month
// line columns (6, 15, 29, 47, 63), then the word YEAR at 6 and its number at 10.
const ScheduleColumns kPaperColumns{{{6, 19, 35, 51, 68}, {"PAYMENT", "REMAINING", "MONTHLY", "PRINCIPAL", "INTEREST"}},
                                    {{6, 19, 35, 53, 69}, {"NUMBER", "PRINCIPAL", "PAYMENT", "PAYMENT", "PAYMENT"}},
                                    6,
                                    15,
                                    29,
                                    47,
                                    63,
                                    6,
                                    10};
const LabelledAmount kPaperTotal{6, "TOTAL OF ALL PAYMENTS  - ", 33};
const LoanTermsColumns kPaperTerms{{6, "PRINCIPAL ", 16}, 36, {56, "INTEREST RATE-", 70}, 75};

// The year line just printed closes the third, sixth, ninth ... year of the page.
bool EndsPage(const LoanValues& v) {
  // The month is already the first of the next year here: month 37 gives 3 years and ends the
  // page, month 13 gives 1 and does not.
  const double completedYears = (static_cast<double>(v.month) - 1) / 12;
  return std::floor(completedYears / 3) == completedYears / 3;
}

}  // namespace

void ComputeMonthlyRate(LoanValues& v) {
  // Each quotient is rounded to a single before the next step; one division by 1200 could round
  // differently. 12 percent becomes 1, then 0.01.
  v.monthlyRate = Store(static_cast<Wide>(v.yearlyRate) / 12);
  v.monthlyRate = Store(static_cast<Wide>(v.monthlyRate) / 100);
}

// Builds (1 + rate) to the power of the months by repeated multiplication, then divides principal
// x rate by 1 - 1 / factor. 1000 at 0.01 for 12 months: factor 1.1268, divisor 0.11255, payment
// 88.85. A zero rate leaves the factor at 1 and the divisor at 0.
void ComputePayment(LoanValues& v, WorkPacer pacer) {
  v.months = Store(static_cast<Wide>(v.years) * kMonthsPerYear);
  float factor = 1;
  const double passes = std::floor(static_cast<double>(v.months));
  // The counter is a double because a single stops growing at 16,777,216 when 1 is added, and a
  // longer loop would not end.
  for (double i = 1; i <= passes; ++i) {
    pacer.round();
    const float next = Store((static_cast<Wide>(v.monthlyRate) + 1) * factor);
    // A factor that no longer changes stays as it is in every later pass.
    if (next == factor) break;
    factor = next;
  }
  factor = Store(Divide(1, factor));
  factor = Store(1 - static_cast<Wide>(factor));
  v.payment = Store(Divide(static_cast<Wide>(v.principal) * v.monthlyRate, factor));
  v.payment = Store(RoundTo(v.payment, 2));
}

// The interest must be taken from the old principal before that is reduced. With 1000 at 0.01 and
// a payment of 88.85, interest is 10.00, the principal part 78.85 and 921.15 remains.
void AmortizeMonth(LoanValues& v) {
  v.interestPart = Store(RoundTo(static_cast<Wide>(v.principal) * v.monthlyRate, 2));
  v.principalPart = Store(static_cast<Wide>(v.payment) - v.interestPart);
  v.principal = Store(static_cast<Wide>(v.principal) - v.principalPart);
  v.principalPaid = Store(static_cast<Wide>(v.principalPaid) + v.principalPart);
  v.interestPaid = Store(static_cast<Wide>(v.interestPaid) + v.interestPart);
}

float TotalOfAllPayments(const LoanValues& v) { return Store(static_cast<Wide>(v.years) * v.payment * kMonthsPerYear); }

float CompletedYears(const LoanValues& v) { return Store((static_cast<Wide>(v.month) - 1) / kMonthsPerYear); }

// The year counter and the paid totals are not cleared at the start, so they continue from what
// the caller left in them.
void RunSchedule(LoanValues& v, ScheduleOutput& out) {
  v.month = 0;
  out.headings(v);
  // A term that is not a whole number of months runs for its whole months.
  const double lastMonth = std::floor(static_cast<double>(v.months));
  for (double month = 1; month <= lastMonth; ++month) {
    out.stepBoundary();
    v.month = static_cast<float>(month);
    // Tested before the month is amortized, so the year line still shows the totals of the
    // finished year. A counter starting at 0 breaks at month 13; a 12 month term gets its only
    // year line from scheduleEnd.
    if (v.yearCounter >= kMonthsPerYear) {
      out.yearBreak(v);
      v.yearCounter = 0;
      out.headings(v);
    }
    AmortizeMonth(v);
    out.monthLine(v);
    v.yearCounter = Store(static_cast<Wide>(v.yearCounter) + 1);
  }
  // As after a counted loop, the month stands one past the last: the last year line shows the
  // months printed / 12 (2.5 for 30 months).
  v.month = static_cast<float>(lastMonth + 1);
  out.scheduleEnd(v);
}

void WriteLoanTermsLine(LineWriter& w, const LoanValues& v, const LoanTermsColumns& c, std::string_view money) {
  WriteLabelledAmount(w, c.principal, v.principal, money);
  w.TabTo(c.term);
  w.PrintText("TERM - ", LineEnd::KeepOpen);
  w.PrintNumber(v.years, LineEnd::KeepOpen);
  w.PrintText("YEARS", LineEnd::KeepOpen);
  WriteLabelledAmount(w, c.rate, v.yearlyRate, kLoanRatePicture);
  w.TabTo(c.percent);
  w.PrintText("%");
}

namespace {

void WriteHeadingRow(LineWriter& w, const HeadingRow& row) {
  for (std::size_t i = 0; i < row.columns.size(); ++i) {
    w.TabTo(row.columns[i]);
    w.PrintText(row.words[i], LineEnd::KeepOpen);
  }
  // Ends the line that the words above kept open.
  w.PrintText("");
}

}  // namespace

void WriteColumnHeadings(LineWriter& w, const ScheduleColumns& c) {
  w.PrintText("");
  WriteHeadingRow(w, c.headingTop);
  WriteHeadingRow(w, c.headingBottom);
}

void WriteMonthLine(LineWriter& w, const LoanValues& v, const ScheduleColumns& c, std::string_view money) {
  w.TabTo(c.monthNumber);
  w.PrintNumber(v.month, LineEnd::KeepOpen);
  // The principal is already what remains after this month's payment, since RunSchedule amortizes
  // first.
  WriteAmount(w, c.remaining, v.principal, money);
  WriteAmount(w, c.payment, v.payment, money);
  WriteAmount(w, c.principalPart, v.principalPart, money);
  WriteAmount(w, c.interestPart, v.interestPart, money);
  w.PrintText("");
}

void WriteYearLine(LineWriter& w, const LoanValues& v, const ScheduleColumns& c, std::string_view money) {
  w.TabTo(c.yearWord);
  w.PrintText("YEAR", LineEnd::KeepOpen);
  w.TabTo(c.yearNumber);
  w.PrintNumber(CompletedYears(v), LineEnd::KeepOpen);
  // These totals run from the start of the loan, not from the start of the year, because a year
  // break resets only the year counter.
  WriteAmount(w, c.principalPart, v.principalPaid, money);
  WriteAmount(w, c.interestPart, v.interestPaid, money);
  w.PrintText("");
}

// Keeps a reference to the printer, which must outlive this object.
PaperSchedule::PaperSchedule(PrinterOutput& printer, std::int16_t printerSelection, std::string moneyPicture)
    : printer_(printer), printerSelection_(printerSelection), money_(std::move(moneyPicture)) {}

void PaperSchedule::titleBlock(const LoanValues& v) {
  PrinterOutput& p = printer_;
  p.TabTo(28);
  p.PrintText(kLoanScheduleTitle);
  p.TabTo(6);
  p.PrintText("LOAN TITLE -- ", LineEnd::KeepOpen);
  p.PrintText(v.title);
  WriteLabelledAmount(p, kPaperTotal, TotalOfAllPayments(v), money_);
  p.TabTo(53);
  p.PrintText("EFFECTIVE DATE ", LineEnd::KeepOpen);
  p.PrintText(v.effectiveDate);
  WriteLoanTermsLine(p, v, kPaperTerms, money_);
  p.TabTo(6);
  p.PrintText(std::string(70, '='));
}

void PaperSchedule::headings(const LoanValues& v) {
  // Month 0 marks the first call, when the principal is still the full loan; after year breaks
  // only the column headings are repeated.
  if (v.month == 0) titleBlock(v);
  WriteColumnHeadings(printer_, kPaperColumns);
}

void PaperSchedule::monthLine(const LoanValues& v) { WriteMonthLine(printer_, v, kPaperColumns, money_); }

void PaperSchedule::yearBreak(const LoanValues& v) {
  WriteYearLine(printer_, v, kPaperColumns, money_);
  if (EndsPage(v)) {
    const int gap = printerSelection_ == kPclPrinterSelection ? kPageGapPcl : kPageGapOther;
    for (int i = 0; i < gap; ++i) printer_.PrintText("");
  }
}

void PaperSchedule::scheduleEnd(const LoanValues& v) {
  WriteYearLine(printer_, v, kPaperColumns, money_);
  // Sent with the line kept open, so that no line end follows the form feed.
  printer_.PrintText(std::string(1, kFormFeed), LineEnd::KeepOpen);
  printer_.finishReport();
}

}  // namespace supl
