#pragma once
// The loan's payment and its schedule apart from the console: the stored-single arithmetic, the
// month loop with its year breaks, the line layouts shared by screen and paper, and the printed
// schedule.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/base/WorkPacer.h"
#include "console/print/LineWriter.h"
#include "INTRPROG/FormLines.h"
#include "INTRPROG/InterestState.h"

namespace supl {

// The printed schedule's title line, which also names the report for the printer.
inline constexpr std::string_view kLoanScheduleTitle = "LOAN AMORTIZATION SCHEDULE";

class PrinterOutput;

inline constexpr std::string_view kLoanRatePicture = "##.##";

// monthly rate = yearly rate / 12, stored, then / 100, stored.
void ComputeMonthlyRate(LoanValues& v);
// months = years x 12, then the level payment rounded to cents. A term below one month divides
// by zero. A term of many millions of months computes for seconds, at the pacer's boundaries.
void ComputePayment(LoanValues& v, WorkPacer pacer = {});
// One month: interest part, principal part, the remaining principal and the running totals.
void AmortizeMonth(LoanValues& v);
// years x payment x 12, as written in the summary and title blocks.
float TotalOfAllPayments(const LoanValues& v);
// The year number of a year line: (month - 1) / 12.
float CompletedYears(const LoanValues& v);

// Where the schedule goes: the screen a year per page, or paper.
class ScheduleOutput {
 public:
  virtual ~ScheduleOutput() = default;
  // Before the first month (month 0) and after every year break.
  virtual void headings(const LoanValues& v) = 0;
  virtual void monthLine(const LoanValues& v) = 0;
  // The year line of a year that has ended with months still to come, and what follows it.
  virtual void yearBreak(const LoanValues& v) = 0;
  // The last year line and the end of the schedule.
  virtual void scheduleEnd(const LoanValues& v) = 0;
  // Before each month: where F1 and F7 come in.
  virtual void stepBoundary() {}
};

// Months 1 to the whole part of the months, with a year line after every twelve.
void RunSchedule(LoanValues& v, ScheduleOutput& out);

// Where the words of a heading row and the values of the month and year lines stand.
struct HeadingRow {
  std::array<int, 5> columns;
  std::array<std::string_view, 5> words;
};
struct ScheduleColumns {
  HeadingRow headingTop;
  HeadingRow headingBottom;
  int monthNumber, remaining, payment, principalPart, interestPart;
  int yearWord, yearNumber;
};

// Where the summary on the screen and the title block on paper put the loan's terms: the
// principal, the term in years and the yearly rate with its percent sign, on one line.
struct LoanTermsColumns {
  LabelledAmount principal;
  int term;
  LabelledAmount rate;
  int percent;
};

void WriteLoanTermsLine(LineWriter& w, const LoanValues& v, const LoanTermsColumns& c, std::string_view money);
// One empty line and the two heading rows.
void WriteColumnHeadings(LineWriter& w, const ScheduleColumns& c);
void WriteMonthLine(LineWriter& w, const LoanValues& v, const ScheduleColumns& c, std::string_view money);
void WriteYearLine(LineWriter& w, const LoanValues& v, const ScheduleColumns& c, std::string_view money);

// The schedule on paper: the title block, three years to a page, a form feed at the end.
class PaperSchedule : public ScheduleOutput {
 public:
  PaperSchedule(PrinterOutput& printer, std::int16_t printerSelection, std::string moneyPicture);

  void headings(const LoanValues& v) override;
  void monthLine(const LoanValues& v) override;
  void yearBreak(const LoanValues& v) override;
  void scheduleEnd(const LoanValues& v) override;

 private:
  void titleBlock(const LoanValues& v);

  PrinterOutput& printer_;
  std::int16_t printerSelection_;
  std::string money_;
};

}  // namespace supl
