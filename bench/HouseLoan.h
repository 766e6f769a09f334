#pragma once
// The loan the benchmarks print: 250,000 at 7.5 % over the years given.
#include "INTRPROG/LoanSchedule.h"

namespace supl::bench {

inline LoanValues HouseLoan(float years) {
  LoanValues v;
  v.title = "HOUSE ON THE HILL";
  v.effectiveDate = "03/07/1991";
  v.principal = 250000;
  v.yearlyRate = 7.5f;
  v.years = years;
  return v;
}

}  // namespace supl::bench
