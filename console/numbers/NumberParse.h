#pragma once
// Reading the number or text of one typed line, as a prompted input stores it into its target.
#include <cstdint>
#include <string>
#include <string_view>

namespace supl {

enum class ParseStatus {
  Accepted,
  Rejected,  // something other than blanks after the value, or a malformed number
  TooLarge,  // a number beyond the range of its target
};

template <typename T>
struct ParseResult {
  ParseStatus status = ParseStatus::Rejected;
  T value{};
};

ParseResult<std::int16_t> ParseIntegerEntry(std::string_view line);
ParseResult<float> ParseSingleEntry(std::string_view line);
ParseResult<double> ParseDoubleEntry(std::string_view line);
ParseResult<std::string> ParseTextEntry(std::string_view line);

// The value of a text read as a typed number is read from its start, ignoring what follows
// (the calculator's entry text). An empty text is 0.
double LeadingNumberValue(std::string_view text);

}  // namespace supl
