#pragma once
// A moment that a wait must not pass, for waits made in short slices (so that keys and signals
// are looked at between them).
#include <algorithm>
#include <chrono>

namespace supl {

class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Deadline(std::chrono::milliseconds span) : end_(Clock::now() + span) {}

  bool passed() const { return Clock::now() >= end_; }

  // How long the next slice may wait: at most `slice`, never past the deadline.
  int sliceMs(std::chrono::milliseconds slice) const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), slice).count());
  }

 private:
  Clock::time_point end_;
};

}  // namespace supl
