// The implied-rate search: one stored power per step, about rate / 0.001 steps up and at most about
// 100 down.
#include <benchmark/benchmark.h>

#include "INTRPROG/ImpliedRateSearch.h"

namespace {

void SearchFor(benchmark::State& state, float principal, float amount, float periods) {
  for (auto _ : state) benchmark::DoNotOptimize(supl::FindPeriodRate(principal, amount, periods));
}

// 7.18 % a year: a few hundred steps.
void BM_RateSearchOrdinary(benchmark::State& state) { SearchFor(state, 1000, 2000, 10); }
BENCHMARK(BM_RateSearchOrdinary);

// 10,000 % per period: about 100,000 steps upward.
void BM_RateSearchHighRate(benchmark::State& state) { SearchFor(state, 1, 101, 1); }
BENCHMARK(BM_RateSearchHighRate)->Unit(benchmark::kMillisecond);

// Beyond what the steps can resolve: the search runs to its bound and gives up.
void BM_RateSearchToTheBound(benchmark::State& state) { SearchFor(state, 1, 1E30f, 1); }
BENCHMARK(BM_RateSearchToTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
