#pragma once
// The values of the interest rate programs kept in program memory.
#include "INTRPROG/CompoundDiscount.h"
#include "INTRPROG/InterestShared.h"
#include "INTRPROG/LoanAmortization.h"
#include "INTRPROG/WithdrawalRateAdders.h"

namespace supl {

struct InterestState {
  InterestShared shared;
  LoanValues loan;
  CompoundDiscountValues compoundDiscount;
  WithdrawalRateAddersValues withdrawalRateAdders;
};

}  // namespace supl
