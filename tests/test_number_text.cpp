/*
 * Checks the text that NumberText makes of integers, singles and doubles, each overload through a
 * table of values and exact strings. The first character is the sign's place, a space for zero and
 * positive numbers. Singles show at most seven digits and doubles fifteen, and a number that needs
 * more positions is written with an exponent.
 */
#include "console/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "console/base/Errors.h"

namespace supl {
namespace {

template <typename T>
struct TextCase {
  T value;
  const char* text;
};

// INT_MIN is in the table because its positive counterpart does not fit in an int, so plain
// negation would overflow.
TEST(NumberText, Integers) {
  const TextCase<int> cases[] = {
      {0, " 0"}, {7, " 7"}, {-3, "-3"}, {32767, " 32767"}, {-32768, "-32768"}, {INT_MIN, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, SinglesKeepSevenDigitsWithoutZeroBeforePoint) {
  const TextCase<float> cases[] = {
      {955.5f, " 955.5"},
      {0.5f, " .5"},
      {-3.0f, "-3"},
      {-0.25f, "-.25"},
      {0.001234f, " .001234"},
      {1000000.0f, " 1000000"},
      {12345678.0f, " 1.234568E+07"},
      {0.01234567f, " 1.234567E-02"},
      {0.00000001f, " 1E-08"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.1f, " .1"},                   // stored as 0.100000001490116...
      {2.675f, " 2.675"},              // stored just below 2.675, but 7 digits restore it
      {12345645.0f, " 1.234565E+07"},  // a dropped 5 rounds away from zero, not to even
      {12345644.0f, " 1.234564E+07"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {1e-7f, " .0000001"},  // stored as 9.99999997E-08: rounding carries into a new digit
      {-1.5e-20f, "-1.5E-20"},
      {FLT_MAX, " 3.402823E+38"},
      {1e-45f, " 1.401298E-45"},  // the smallest subnormal
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The limit is fifteen here: 1e14 has fifteen digits and stays plain, 1e15 has sixteen and becomes
// 1D+15.
TEST(NumberText, DoublesKeepFifteenDigitsAndWriteD) {
  const TextCase<double> cases[] = {
      {1.0 / 3.0, " .333333333333333"},
      {2.0 / 3.0, " .666666666666667"},
      {0.1, " .1"},
      {-0.5, "-.5"},
      {1e14, " 100000000000000"},
      {1e15, " 1D+15"},
      {1e16, " 1D+16"},
      {123456789012345.0, " 123456789012345"},
      {123456789012345678.0, " 1.23456789012346D+17"},
      {0.9999999999999999, " 1"},
      {1e-15, " .000000000000001"},
      {1.5e-16, " 1.5D-16"},
      {1e100, " 1D+100"},
      {-2.5e-300, "-2.5D-300"},
      {DBL_MAX, " 1.79769313486232D+308"},
      {5e-324, " 4.94065645841247D-324"},
      {0.0, " 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Both infinities and NaN must throw, as none of them has a text.
TEST(NumberText, ValueThatIsNotFiniteIsAnOverflow) {
  for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    try {
      NumberText(value);
      ADD_FAILURE() << value;
    } catch (const BasicError& error) {
      EXPECT_EQ(error.code(), kErrOverflow);
    }
  }
}

}  // namespace
}  // namespace supl
