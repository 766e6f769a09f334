#pragma once
// Program 1: the level monthly payment of a loan and its amortization schedule.
#include <string>

namespace supl {

struct Session;

// Every value is a stored single, as the schedule's last digits depend on it.
struct LoanValues {
  std::string title;          // hard print only, at most 50 characters
  std::string effectiveDate;  // hard print only, printed as typed
  float principal = 0;        // the amount borrowed; during the schedule the remaining balance
  float yearlyRate = 0;       // percent per year as typed
  float monthlyRate = 0;      // yearly rate / 12 / 100
  float years = 0;            // need not be whole
  float months = 0;           // years x 12
  float payment = 0;          // the monthly payment in cents
  float month = 0;            // the schedule's month; 0 before the first
  float yearCounter = 0;      // month lines since the last year line
  float interestPart = 0;
  float principalPart = 0;
  float principalPaid = 0;
  float interestPaid = 0;
  float retryAnswer = 0;  // what is typed at the input error prompt; never used
};

[[noreturn]] void LoanAmortization(Session& s);

}  // namespace supl
