/*
 * Checks FormatPicture, which sets a number into a field drawn with "#", "," and ".". The tables
 * compare whole strings, since the padding is part of the result. A value too wide for its picture
 * is marked with "%" and widens the field, or changes to exponent form if it is far too wide. A
 * bad picture and a value that is not finite throw BasicError with different codes.
 */
#include "console/numbers/Picture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/base/Errors.h"

namespace supl {
namespace {

template <typename T>
struct PictureCase {
  const char* picture;
  T value;
  const char* field;
};

template <typename T, std::size_t N>
void ExpectFields(const PictureCase<T> (&cases)[N]) {
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.field) << c.picture << " " << c.value;
  }
}

// The value is a harmless 1, so the error can come only from the picture.
void ExpectIllegalFunctionCall(std::string_view picture) {
  try {
    FormatPicture(1.0f, picture);
    ADD_FAILURE() << '"' << picture << '"';
  } catch (const BasicError& error) {
    EXPECT_EQ(error.code(), kErrIllegalFunctionCall) << picture;
  }
}

// The integer positions hold digits, commas and the minus sign together. In "###.##", -12.5 just
// fits, while -123.4 needs a fourth position and gets the "%". A zero is put before the point only
// if a position is free for it.
TEST(FormatPicture, SinglesThroughThePicturesInUse) {
  const PictureCase<float> cases[] = {
      {"###.##", 5.5f, "  5.50"},
      {"###.##", 0.5f, "  0.50"},
      {"###.##", -0.5f, " -0.50"},
      {"###.##", 123.456f, "123.46"},
      {"###.##", 1234.5f, "%1234.50"},
      {"###.##", -123.4f, "%-123.40"},
      {"###.##", 123456789.0f, "% 12.35E+07"},
      {"#,###.##", 1234.5f, "1,234.50"},
      {"#,###.##", 12.3f, "   12.30"},
      {"#,###.##", 98765.4f, "%98,765.40"},
      {"##,###,###.##", 1234567.891f, " 1,234,567.88"},  // stored as 1234567.875
      {"####.###", 12.3456f, "  12.346"},
      {"###.#", 5.25f, "  5.3"},
      {"#,###,###.##", 0.0f, "        0.00"},
      {"###.##", -12.5f, "-12.50"},      // the sign fills the last free position: no "%"
      {"###.##", 999.996f, "%1000.00"},  // measured after rounding
      {"#.##", 2.675f, "2.67"},          // stored just below 2.675
      {"##.##", 0.004f, " 0.00"},
      {"###.##", -0.001f, " -0.00"},  // the sign belongs to the value, not to the rounding
      {"###.###", -10.5f, "-10.500"},
      {"####.#", 1234.56f, "1234.6"},
      {"#,###.##", 999.999f, "1,000.00"},  // rounding into a further group
      {"#,###.##", -1000.0f, "%-1,000.00"},
      {"###,###.##", 123456.0f, "123,456.00"},
  };
  ExpectFields(cases);
}

// Rounding looks at the binary value: 1.005 is stored slightly low and gives 1.00, while 0.125 is
// stored exactly and its half goes up to 0.13.
TEST(FormatPicture, DoublesRoundOnTheExactStoredValue) {
  const PictureCase<double> cases[] = {
      {"##,###,###.##", 1234567.891, " 1,234,567.89"},
      {"##,###,###.####", 1.0 / 3.0, "         0.3333"},
      {"##,###,###.####", -1234567.89, "-1,234,567.8900"},
      {"#.##", 1.005, "1.00"},   // stored as 1.00499999999999989...
      {"#.##", 0.125, "0.13"},   // an exact half rounds away from zero
      {"#.##", -0.125, "-.13"},  // the sign takes the only position
      {"##.##", -0.125, "-0.13"},
  };
  ExpectFields(cases);
}

// 1234567 has seven digits for three positions, four too many, and is still written out. 12345678
// is five over and changes form. The minus sign counts as a position, so -1234567 changes with one
// digit fewer.
TEST(FormatPicture, OverflowByOneToFourPositionsWidensTheField) {
  const PictureCase<float> cases[] = {
      {"###.##", 1234567.0f, "%1234567.00"},   // four positions more
      {"###.##", -123456.0f, "%-123456.00"},   // four with the sign
      {"###.##", 12345678.0f, "% 12.35E+06"},  // five more: exponent form
      {"###.##", -1234567.0f, "%-12.35E+05"},
  };
  ExpectFields(cases);
}

// Three positions leave two digits, so 123456789 becomes 12.35E+07. Commas count as positions:
// "##,###,###" has ten and leaves nine digits. When 99.996 rounds up to 100.00, the value moves
// back to two digits, 10.00, and the exponent rises from 06 to 07.
TEST(FormatPicture, ExponentFormHoldsOneDigitFewerThanTheIntegerPositions) {
  const PictureCase<double> cases[] = {
      {"###.##", -123456789.0, "%-12.35E+07"},
      {"###.##", 99996000.0, "% 10.00E+07"},  // the rounding carries into a further digit
      {"##,###,###.##", 1e15, "% 100000000.00E+07"},
      {"#.##", 123456.0, "% .12E+06"},
      {"#", 1000000.0, "% 1E+06"},
      {"###.##", 1e200, "% 10.00E+199"},
  };
  ExpectFields(cases);
}

TEST(FormatPicture, PicturesWithoutDecimalsOrIntegerPositions) {
  const PictureCase<float> cases[] = {
      {"###", 5.5f, "  6"},        {"###.", 5.5f, "  6."},
      {"#,###", 1234.0f, "1,234"}, {".##", 0.5f, ".50"},  // no free position for a 0
      {".##", 5.0f, "%5.00"},      {".##", -0.5f, "%-.50"},
  };
  ExpectFields(cases);
}

// The point and the decimals count too: 21 + 1 + 2 makes 24, the widest picture accepted. The
// others fail for their form: empty, a foreign character, a second point, a comma after the point,
// or no "#" at all.
TEST(FormatPicture, PictureOfTwentyFivePositionsIsAnIllegalFunctionCall) {
  EXPECT_EQ(FormatPicture(1.0f, "#####################.##"), "                    1.00");
  ExpectIllegalFunctionCall("######################.##");
  ExpectIllegalFunctionCall("");
  ExpectIllegalFunctionCall("##x.##");
  ExpectIllegalFunctionCall("##.#.#");
  ExpectIllegalFunctionCall("##.#,#");
  ExpectIllegalFunctionCall(",.");
}

TEST(FormatPicture, ValueThatIsNotFiniteIsAnOverflow) {
  try {
    FormatPicture(std::nan(""), "###.##");
    ADD_FAILURE();
  } catch (const BasicError& error) {
    EXPECT_EQ(error.code(), kErrOverflow);
  }
}

}  // namespace
}  // namespace supl
