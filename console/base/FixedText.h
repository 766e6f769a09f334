#pragma once
// The text helpers of fixed-width fields and records: padding, trimming and upper-casing, on bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace supl {

// A text assigned to a fixed-width field or member: left-justified, blank-padded, cut to the width.
std::string FixedWidthText(std::string_view text, std::size_t width);

// A text without its trailing blanks.
std::string_view WithoutTrailingBlanks(std::string_view text);

// A text without the blanks and tabs before and after it.
std::string_view Trimmed(std::string_view text);

// A digit 0 to 9, whatever the locale: typed dates and the dates and prices of files read alike
// everywhere.
bool IsDigit(char c);

// The letters a to z made capitals; every other byte as it is.
std::string UpperCased(std::string_view text);

}  // namespace supl
