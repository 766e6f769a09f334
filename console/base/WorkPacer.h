#pragma once
// Lets F1 and F7 act while one step computes for long (a loan over a billion years, a bond of ten
// million): its loop passes the step boundary every so many rounds, about every millisecond for
// the cheapest loop and well within 100 ms for the dearest.
#include <cstdint>
#include <functional>

namespace supl {

class WorkPacer {
 public:
  static constexpr std::uint32_t kRoundsPerBoundary = std::uint32_t{1} << 16;

  // No boundary: the loop runs on its own (a test or a benchmark of the arithmetic).
  WorkPacer() = default;
  explicit WorkPacer(std::function<void()> boundary) : boundary_(std::move(boundary)) {}

  void round() {
    if (++rounds_ < kRoundsPerBoundary) return;
    rounds_ = 0;
    if (boundary_) boundary_();
  }

 private:
  std::function<void()> boundary_;
  std::uint32_t rounds_ = 0;
};

}  // namespace supl
