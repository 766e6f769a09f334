/*
 * Checks how typed text becomes a number or a string, through tables of input, expected status and
 * expected value. The four entry parsers judge the whole line and answer with a ParseResult, so
 * bad input is a status and not an exception. LeadingNumberValue works differently: it takes the
 * number at the start of the text, ignores what follows, and reports a number out of range by
 * throwing a BasicError. ExpectEntries runs the tables of the entry parsers.
 */
#include "console/numbers/NumberParse.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "console/base/Errors.h"

namespace supl {
namespace {

constexpr auto kAccepted = ParseStatus::Accepted;
constexpr auto kRejected = ParseStatus::Rejected;
constexpr auto kTooLarge = ParseStatus::TooLarge;

// The value counts only in rows whose status is Accepted; in the others it merely fills the field.
template <typename T>
struct EntryCase {
  const char* line;
  ParseStatus status;
  T value;
};

// Taking the table as a reference to an array lets the compiler find N, so rows can be added
// without keeping a count. The line is quoted in each message because many inputs differ in blanks
// alone.
template <typename T, typename Parse, std::size_t N>
void ExpectEntries(Parse parse, const EntryCase<T> (&cases)[N]) {
  for (const auto& c : cases) {
    const ParseResult<T> result = parse(c.line);
    EXPECT_EQ(result.status, c.status) << '"' << c.line << '"';
    if (c.status == kAccepted) {
      EXPECT_EQ(result.value, c.value) << '"' << c.line << '"';
    }
  }
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and the range is tested after
// rounding: 32767.4 still fits as 32767. An empty line or a lone point counts as 0, and an
// exponent letter without digits as exponent 0, so "2E" is 2.
TEST(ParseIntegerEntry, TakesTheNearestWholeNumber) {
  const EntryCase<std::int16_t> cases[] = {
      {"", kAccepted, 0},
      {"    ", kAccepted, 0},
      {"5", kAccepted, 5},
      {"  -12  ", kAccepted, -12},
      {"+7", kAccepted, 7},
      {"00012", kAccepted, 12},
      {"2.5", kAccepted, 3},
      {"-2.5", kAccepted, -3},
      {"2.4999", kAccepted, 2},
      {"0.49999999999999999999", kAccepted, 0},  // decided on the typed digits, not a double
      {".5", kAccepted, 1},
      {".", kAccepted, 0},
      {"-.", kAccepted, 0},
      {"1e4", kAccepted, 10000},
      {"1.5D1", kAccepted, 15},
      {"2E", kAccepted, 2},
      {"12345e-3", kAccepted, 12},
      {"32767", kAccepted, 32767},
      {"32767.4", kAccepted, 32767},
      {"-32768", kAccepted, -32768},
      {"-32768.49", kAccepted, -32768},
  };
  ExpectEntries<std::int16_t>(ParseIntegerEntry, cases);
}

// 32767.5 rounds to 32768, one more than 16 bits hold, and is therefore too large. Syntax comes
// before size: "1e99999999999999" is too large, but with an "x" behind it the line is rejected.
// The parser must read such an exponent to its end without overflowing its own counter.
TEST(ParseIntegerEntry, RefusesWhatIsNotOneNumberOrDoesNotFit) {
  const EntryCase<std::int16_t> cases[] = {
      {"abc", kRejected, 0},
      {"12abc", kRejected, 0},
      {"1,2", kRejected, 0},
      {"1 2", kRejected, 0},
      {"-", kRejected, 0},
      {"+", kRejected, 0},
      {"E5", kRejected, 0},
      {"5-", kRejected, 0},
      {"32767.5", kTooLarge, 0},
      {"32768", kTooLarge, 0},
      {"-32768.5", kTooLarge, 0},
      {"1E5", kTooLarge, 0},
      {"1e99999999999999", kTooLarge, 0},
      {"1e99999999999999x", kRejected, 0},
  };
  ExpectEntries<std::int16_t>(ParseIntegerEntry, cases);
}

// The digits give a 16-bit pattern that is read as a signed number: &H8000 is 32768 - 65536 =
// -32768, and octal &177777 is 65535, so -1. A bare "&" means octal, which is why "&8" is
// rejected. No sign may stand in front.
TEST(ParseIntegerEntry, HexadecimalAndOctalAreSixteenBitNumbers) {
  const EntryCase<std::int16_t> cases[] = {
      {"&H1F", kAccepted, 31},
      {" &hff ", kAccepted, 255},
      {"&H7FFF", kAccepted, 32767},
      {"&H8000", kAccepted, -32768},
      {"&HFFFF", kAccepted, -1},
      {"&O17", kAccepted, 15},
      {"&o17", kAccepted, 15},
      {"&17", kAccepted, 15},
      {"&177777", kAccepted, -1},
      {"&H10000", kTooLarge, 0},
      {"&H123456789ABCDEF", kTooLarge, 0},
      {"&H", kRejected, 0},
      {"&", kRejected, 0},
      {"&8", kRejected, 0},
      {"&H1G", kRejected, 0},
      {"-&H10", kRejected, 0},
  };
  ExpectEntries<std::int16_t>(ParseIntegerEntry, cases);
}

// There are two roundings, first in decimal and then to binary. 16777217 has eight digits and
// becomes 16777220, which a single holds exactly. Too small a number is accepted as 0, whereas too
// large a one is refused. Hexadecimal keeps its 16-bit meaning, so &HFFFF is -1 here as well.
TEST(ParseSingleEntry, RoundsToSevenDigitsBeforeTheNearestSingle) {
  const EntryCase<float> cases[] = {
      {"", kAccepted, 0.0f},
      {"0.1", kAccepted, 0.1f},
      {" -1.5 ", kAccepted, -1.5f},
      {"955.5", kAccepted, 955.5f},
      {"1.23456749", kAccepted, 1.234567f},
      {"1.2345675", kAccepted, 1.234568f},
      {"16777217", kAccepted, 16777220.0f},  // 1677722E+01, not the nearest single 16777216
      {"1d2", kAccepted, 100.0f},
      {"3.4E38", kAccepted, 3.4e38f},
      {"3.402823E+38", kAccepted, 3.402823e38f},
      {"1e-50", kAccepted, 0.0f},
      {"&HFFFF", kAccepted, -1.0f},
      {"3.5E38", kTooLarge, 0.0f},
      {"-1E39", kTooLarge, 0.0f},
      {"1.5x", kRejected, 0.0f},
      {"1.5,2", kRejected, 0.0f},
  };
  ExpectEntries<float>(ParseSingleEntry, cases);
}

// No rounding to a number of digits comes first here. 1.79769313486232D+308 lies above DBL_MAX,
// 1.7976931348623157e308, and is too large, although it is just what NumberText writes for
// DBL_MAX.
TEST(ParseDoubleEntry, TakesTheNearestDouble) {
  const EntryCase<double> cases[] = {
      {"0.1", kAccepted, 0.1},
      {"123456789012345678", kAccepted, 123456789012345678.0},
      {"-2.5D-300", kAccepted, -2.5e-300},
      {"1.7976931348623157e308", kAccepted, DBL_MAX},
      {"2e-400", kAccepted, 0.0},
      {"1e309", kTooLarge, 0.0},
      {"1.79769313486232D+308", kTooLarge, 0.0},
      {"1..2", kRejected, 0.0},
  };
  ExpectEntries<double>(ParseDoubleEntry, cases);
}

// Blanks, tabs and line feeds around the value are dropped, but those inside quotes stay. A comma
// is allowed only within quotes, and only blanks may follow the closing quote. A quote that does
// not open the value is an ordinary character, and a missing closing quote is forgiven.
TEST(ParseTextEntry, TakesOneQuotedOrUnquotedValue) {
  const EntryCase<std::string> cases[] = {
      {"", kAccepted, ""},
      {"  hello world  ", kAccepted, "hello world"},
      {"\t\n ibm", kAccepted, "ibm"},
      {"say \"hi\"", kAccepted, "say \"hi\""},
      {"\"two, words\"", kAccepted, "two, words"},
      {"  \" padded \"  ", kAccepted, " padded "},
      {"\"\"", kAccepted, ""},
      {"\"left open", kAccepted, "left open"},
      {"two, words", kRejected, ""},
      {"ibm,", kRejected, ""},
      {"\"ibm\" x", kRejected, ""},
      {"\"ibm\",x", kRejected, ""},
  };
  ExpectEntries<std::string>(ParseTextEntry, cases);
}

// Reading stops at the first character that cannot continue the number, so "12abc" is 12 and "3 4"
// is 3. Text that does not start with a number gives 0, not an error.
TEST(LeadingNumberValue, ReadsTheNumberAtTheStartOfTheText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0.0},
      {" 5", 5.0},
      {"12.", 12.0},
      {"-.25", -0.25},
      {"1.5D+20", 1.5e20},
      {"12abc", 12.0},
      {"3 4", 3.0},
      {"abc", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {" .333333333333333", 0.333333333333333},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingNumberValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(LeadingNumberValue, NumberBeyondTheDoubleRangeIsAnOverflow) {
  try {
    LeadingNumberValue(" 1.79769313486232D+308");
    // Reached only if the call returned; without it, a missing exception would let the test pass.
    ADD_FAILURE();
  } catch (const BasicError& error) {
    EXPECT_EQ(error.code(), kErrOverflow);
  }
}

}  // namespace
}  // namespace supl
