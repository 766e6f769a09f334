#pragma once
// The values of the interest rate programs kept in program memory: data alone, which the shell's
// program memory holds and the programs work on.
#include <cstdint>
#include <string>

namespace supl {

// The values the seven interest rate programs share; zero or empty each time the programs are
// entered from the supplemental menu.
struct InterestShared {
  std::int16_t printerSelection = 0;
  std::string menuChoice;
  std::string presentationChoice;
  std::string moneyPicture;
  std::string withdrawalPicture;
  std::string ratePicture;
};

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

// The running totals of a series of yields, each discounted by its own number of periods.
struct YieldSeriesTotals {
  float totalIncome = 0;
  float discountedIncome = 0;
  float discountedPrincipal = 0;  // the initial investment discounted over the last period
};

// The values of the three programs, zero on entry into the interest rate programs and kept from
// one run to the next.
struct CompoundDiscountValues {
  float nominalRate = 0;  // percent per year, all three programs
  // Compounding a single value.
  float principal = 0;
  float rateFraction = 0;
  float compoundingsPerYear = 0;
  float years = 0;
  float days = 0;
  float periods = 0;
  float compoundedValue = 0;
  // Discounting: the frequency chosen.
  std::string periodName;
  float periodFactor = 0;
  // Discounting a single value.
  float valueToDiscount = 0;
  float numberOfPeriods = 0;
  float discountedValue = 0;
  // Discounting a series of yields.
  float initialInvestment = 0;
  float entryNumber = 0;
  float yield = 0;
  YieldSeriesTotals series;
};

// The values of the three programs, zero on entry into the interest rate programs and kept from
// one run to the next.
struct WithdrawalRateAddersValues {
  float nominalRate = 0;          // uniform withdrawals, annual adders
  float years = 0;                // all three programs
  float principal = 0;            // implied rate, annual adders
  float compoundingsPerYear = 0;  // implied rate, annual adders
  // Uniform withdrawals.
  float initialInvestment = 0;
  float withdrawalsPerYear = 0;
  float periodRate = 0;
  float withdrawal = 0;
  // Implied interest rate.
  float compoundedAmount = 0;
  float days = 0;
  float periods = 0;
  float periodRateX = 0;
  float yearlyRate = 0;
  // Annual adders.
  float adder = 0;
  float rateFraction = 0;
  float compoundedValue = 0;
  float totalInvestment = 0;
};

struct InterestState {
  InterestShared shared;
  LoanValues loan;
  CompoundDiscountValues compoundDiscount;
  WithdrawalRateAddersValues withdrawalRateAdders;
};

}  // namespace supl
