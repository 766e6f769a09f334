#pragma once
// The loan's payment and its schedule apart from the console: the stored-single arithmetic, the
// month loop with its year breaks, the line layouts shared by screen and paper, and the printed
// schedule.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/Picture.h"
#include "INTRPROG/LoanAmortization.h"

namespace supl {

class PrinterOutput;

inline constexpr std::string_view kLoanRatePicture = "##.##";

// monthly rate = yearly rate / 12, stored, then / 100, stored.
void ComputeMonthlyRate(LoanValues& v);
// months = years x 12, then the level payment rounded to cents. A term below one month divides
// by zero.
void ComputePayment(LoanValues& v);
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

// The writers are the console and the printer, which take the same writes.
template <class Writer>
void WriteAmount(Writer& w, int column, float value, std::string_view picture) {
  w.TabTo(column);
  w.PrintText(FormatPicture(value, picture), LineEnd::KeepOpen);
}

// A label from its column and an amount through the picture from another, the line left open.
struct LabelledAmount {
  int labelColumn;
  std::string_view label;
  int amountColumn;
};

template <class Writer>
void WriteLabelledAmount(Writer& w, const LabelledAmount& field, float value, std::string_view picture) {
  w.TabTo(field.labelColumn);
  w.PrintText(field.label, LineEnd::KeepOpen);
  WriteAmount(w, field.amountColumn, value, picture);
}

// Where the summary on the screen and the title block on paper put the loan's terms: the
// principal, the term in years and the yearly rate with its percent sign, on one line.
struct LoanTermsColumns {
  LabelledAmount principal;
  int term;
  LabelledAmount rate;
  int percent;
};

template <class Writer>
void WriteLoanTermsLine(Writer& w, const LoanValues& v, const LoanTermsColumns& c, std::string_view money) {
  WriteLabelledAmount(w, c.principal, v.principal, money);
  w.TabTo(c.term);
  w.PrintText("TERM - ", LineEnd::KeepOpen);
  w.PrintNumber(v.years, LineEnd::KeepOpen);
  w.PrintText("YEARS", LineEnd::KeepOpen);
  WriteLabelledAmount(w, c.rate, v.yearlyRate, kLoanRatePicture);
  w.TabTo(c.percent);
  w.PrintText("%");
}

template <class Writer>
void WriteHeadingRow(Writer& w, const HeadingRow& row) {
  for (std::size_t i = 0; i < row.columns.size(); ++i) {
    w.TabTo(row.columns[i]);
    w.PrintText(row.words[i], LineEnd::KeepOpen);
  }
  w.PrintText("");
}

// One empty line and the two heading rows.
template <class Writer>
void WriteColumnHeadings(Writer& w, const ScheduleColumns& c) {
  w.PrintText("");
  WriteHeadingRow(w, c.headingTop);
  WriteHeadingRow(w, c.headingBottom);
}

template <class Writer>
void WriteMonthLine(Writer& w, const LoanValues& v, const ScheduleColumns& c, std::string_view money) {
  w.TabTo(c.monthNumber);
  w.PrintNumber(v.month, LineEnd::KeepOpen);
  WriteAmount(w, c.remaining, v.principal, money);
  WriteAmount(w, c.payment, v.payment, money);
  WriteAmount(w, c.principalPart, v.principalPart, money);
  WriteAmount(w, c.interestPart, v.interestPart, money);
  w.PrintText("");
}

template <class Writer>
void WriteYearLine(Writer& w, const LoanValues& v, const ScheduleColumns& c, std::string_view money) {
  w.TabTo(c.yearWord);
  w.PrintText("YEAR", LineEnd::KeepOpen);
  w.TabTo(c.yearNumber);
  w.PrintNumber(CompletedYears(v), LineEnd::KeepOpen);
  WriteAmount(w, c.principalPart, v.principalPaid, money);
  WriteAmount(w, c.interestPart, v.interestPaid, money);
  w.PrintText("");
}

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
