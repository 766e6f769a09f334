#pragma once
// Programs 5, 6 and 7: uniform withdrawals, the implied interest rate, annual principal adders.

namespace supl {

struct Session;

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

[[noreturn]] void UniformWithdrawals(Session& s);
[[noreturn]] void ImpliedInterestRate(Session& s);
[[noreturn]] void AnnualAdders(Session& s);

}  // namespace supl
