#include "STKSTUDY/GrowthRate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <vector>

#include "console/base/Errors.h"
#include "console/numbers/Arithmetic.h"

namespace supl::stock {

namespace {

constexpr float kStartRate = 0.001f;
constexpr float kCoarseStep = 0.001f;
constexpr float kFineStep = 0.00001f;
constexpr long double kWeeksPerYear = 52;

// first x (1 + g)^weeks, with the power stored before the product.
float GrownPrice(float first, float g, float weeks) {
  const float growth = Store(Power(1.0L + g, weeks));
  return Store(static_cast<long double>(first) * growth);
}

// A grid value and a step, stored: the sum in long double, stored as a single. Every grid value is
// a multiple of 2^-40 (the steps are, and rounding to a single keeps it so) below 2^9 in size, so
// the sum is exact in long double and storing it rounds it once: the sum of the two singles in
// single arithmetic has the same bits, and a fraction of the time, which counts on walks of many
// thousand values.
float StoredSum(float g, float step) { return g + step; }

// The next grid value; a step too small to change the stored rate would repeat for ever.
float Stepped(float g, float step) {
  const float next = StoredSum(g, step);
  if (next == g) RaiseError(kErrOverflow);
  return next;
}

// Whether the fine step can still move the rate. Once it cannot (rates above 256), the search is
// bound to end in an overflow: at the first fine step if the rate is already high enough, else
// further up the grid, where the fine step cannot move it either.
bool FineStepMoves(float g) { return StoredSum(g, -kFineStep) != g; }

// The overflow that must come is raised as soon as it is certain, rather than after the walk up
// the rest of the grid (16 million steps and ten seconds, up to 16384 where the coarse step is lost).
float StepUp(float g) {
  const float next = Stepped(g, kCoarseStep);
  if (!FineStepMoves(next)) RaiseError(kErrOverflow);
  return next;
}

// Below -1 a power that is still not below the last price is an even one, and it only grows as
// the rate falls further: the walk down would go on until the fine step is lost.
float StepDown(float g) {
  if (g < -1) RaiseError(kErrOverflow);
  return Stepped(g, -kFineStep);
}

// The values of one walk along the grid, from its first on, each stored one step from the one
// before; made as the search reaches them. The error that ends a walk is kept: the search raises
// it only where walking value by value would have come to it.
class GridWalk {
 public:
  GridWalk(float first, float (*step)(float)) : values_{first}, step_(step) {}

  // Whether the walk comes to value i (made now if need be).
  bool reaches(std::size_t i) {
    while (values_.size() <= i && !end_) {
      try {
        values_.push_back(step_(values_.back()));
      } catch (const BasicError&) {
        end_ = std::current_exception();
      }
    }
    return i < values_.size();
  }
  // The number of the first value from i on that is past the rate (or the walk's last value).
  template <class Past>
  std::size_t firstPast(std::size_t i, const Past& past) {
    while (reaches(i) && !past(values_[i])) ++i;
    return std::min(i, values_.size() - 1);
  }
  float operator[](std::size_t i) const { return values_[i]; }
  std::size_t size() const { return values_.size(); }
  [[noreturn]] void raiseEnd() const { std::rethrow_exception(end_); }

 private:
  std::vector<float> values_;
  float (*step_)(float);
  std::exception_ptr end_;
};

// Where the walk stops at one value: the test says so, or raises the error the walk ends with.
struct Stop {
  bool stops = false;
  std::exception_ptr error;
};

template <class Test>
Stop TryValue(const Test& test, float g) {
  try {
    return {test(g), nullptr};
  } catch (const BasicError&) {
    return {true, std::current_exception()};
  }
}

// The first value of the walk, from value `from` on (the values before it do not stop it), at
// which the test stops it, or the error it stops with: what walking value by value finds.
// Where the outcome is ordered (a value that stops the walk is followed only by values that stop
// it too; the ordered values come first), the search starts at the value guessed, looks further on
// by strides that double until a value stops the walk, back by strides that double until one does
// not, and halves what lies between: a good guess costs two tests. Elsewhere it tests each value
// in turn.
template <class Test, class Ordered>
float FirstStop(GridWalk& walk, std::size_t from, std::size_t guess, const Test& test, const Ordered& ordered) {
  std::size_t at = std::max(from, guess);
  Stop stop;
  for (std::size_t stride = 1;; stride *= 2) {
    if (!walk.reaches(from)) walk.raiseEnd();
    if (!ordered(walk[from])) {
      at = from;
    } else {
      if (!walk.reaches(at)) at = walk.size() - 1;
      while (!ordered(walk[at])) --at;
    }
    stop = TryValue(test, walk[at]);
    if (stop.stops) break;
    from = at + 1;
    at = from + stride - 1;
  }
  for (std::size_t stride = 1; from < at; stride *= 2) {
    const std::size_t before = at - std::min(stride, at - from);
    Stop atBefore = TryValue(test, walk[before]);
    if (!atBefore.stops) {
      from = before + 1;
      break;
    }
    at = before;
    stop = std::move(atBefore);
  }
  while (from < at) {
    const std::size_t middle = from + (at - from) / 2;
    Stop atMiddle = TryValue(test, walk[middle]);
    if (atMiddle.stops) {
      at = middle;
      stop = std::move(atMiddle);
    } else {
      from = middle + 1;
    }
  }
  if (stop.error) std::rethrow_exception(stop.error);
  return walk[at];
}

}  // namespace

bool HasGrowthRate(float first, float last) { return first > 0 && last > 0; }

GrowthRates SearchGrowthRate(float first, float last, float weeks) {
  if (!HasGrowthRate(first, last)) RaiseError(kErrIllegalFunctionCall);
  // For a window of a week or more the stored power rises with the rate from -1 on: the grid's
  // rates are at least 4E-8 apart relative to 1 + g, so the power's error of an ulp or so of a long
  // double never turns two of them round, and the rounding to a single that follows keeps their
  // order. Below -1, or for other exponents, every grid value is tested in turn.
  const bool rising = weeks >= 1;
  const auto orderedFromMinusOne = [rising](float g) { return rising && g >= -1; };
  const auto grownAbove = [&](float g) { return GrownPrice(first, g, weeks) > last; };
  const auto grownBelow = [&](float g) { return GrownPrice(first, g, weeks) < last; };
  // The rate itself, in double: the stops lie next to it, but for the roundings.
  const double rate = std::pow(static_cast<double>(last) / first, 1 / static_cast<double>(weeks)) - 1;
  const bool guessed = rising && std::isfinite(rate);

  GridWalk up(kStartRate, StepUp);
  const std::size_t upGuess = guessed ? up.firstPast(0, [rate](float g) { return g >= rate; }) : 0;
  const float top = FirstStop(up, 0, upGuess, grownAbove, orderedFromMinusOne);
  // The walk down starts where the walk up stopped, a value that is not below the last price.
  GridWalk down(top, StepDown);
  const std::size_t downGuess = guessed ? down.firstPast(1, [rate](float g) { return g < rate; }) : 1;
  const float g = FirstStop(down, 1, downGuess, grownBelow, orderedFromMinusOne);

  GrowthRates rates;
  rates.weekly = g;
  rates.weeklyPercent = Store(static_cast<long double>(g) * 100);
  rates.annualPercent = Store((Power(1.0L + g, kWeeksPerYear) - 1) * 100);
  return rates;
}

}  // namespace supl::stock
