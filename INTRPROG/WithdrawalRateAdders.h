#pragma once
// Programs 5, 6 and 7: uniform withdrawals, the implied interest rate, annual principal adders.

namespace supl {

struct Session;

[[noreturn]] void UniformWithdrawals(Session& s);
[[noreturn]] void ImpliedInterestRate(Session& s);
[[noreturn]] void AnnualAdders(Session& s);

}  // namespace supl
