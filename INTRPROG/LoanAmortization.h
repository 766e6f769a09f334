#pragma once
// Program 1: the level monthly payment of a loan and its amortization schedule.

namespace supl {

struct Session;

[[noreturn]] void LoanAmortization(Session& s);

}  // namespace supl
