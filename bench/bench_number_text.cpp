// Number texts and picture fields per second over a spread of magnitudes, signs and fractions.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>
#include <vector>

#include "console/numbers/NumberText.h"
#include "console/numbers/Picture.h"

namespace {

// Magnitudes from 1E-09 to 1E+12 with assorted fractions, both signs.
template <typename T>
std::vector<T> SpreadOfValues() {
  std::vector<T> values;
  T scale = static_cast<T>(1e-9);
  for (int step = 0; step < 22; ++step, scale *= 10) {
    for (const T fraction : {T(1), T(1.5), T(2.675), T(3.14159265), T(9.99999)}) {
      values.push_back(fraction * scale);
      values.push_back(-fraction * scale);
    }
  }
  return values;
}

template <typename T>
void BM_NumberText(benchmark::State& state) {
  const std::vector<T> values = SpreadOfValues<T>();
  for (auto _ : state) {
    for (const T value : values) benchmark::DoNotOptimize(supl::NumberText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_NumberText<float>);
BENCHMARK(BM_NumberText<double>);

void BM_NumberTextInteger(benchmark::State& state) {
  const std::array<int, 6> values = {0, 7, -3, 1234, -32768, 32767};
  for (auto _ : state) {
    for (const int value : values) benchmark::DoNotOptimize(supl::NumberText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_NumberTextInteger);

// The pictures of the reports, from the widest with commas to the narrow price fields; the spread
// reaches the plain, the widened and the exponent forms.
template <typename T>
void BM_FormatPicture(benchmark::State& state) {
  constexpr std::array<std::string_view, 5> kPictures = {"##,###,###.##", "#,###.##", "####.###", "###.##", "###.#"};
  const std::vector<T> values = SpreadOfValues<T>();
  for (auto _ : state) {
    for (const std::string_view picture : kPictures) {
      for (const T value : values) benchmark::DoNotOptimize(supl::FormatPicture(value, picture));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() * kPictures.size()));
}
BENCHMARK(BM_FormatPicture<float>);
BENCHMARK(BM_FormatPicture<double>);

}  // namespace
