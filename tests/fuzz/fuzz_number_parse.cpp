// The prompted input's readers over any typed line: every line is accepted, refused or too large,
// never a crash or undefined behaviour, and an accepted single or double is a number; the leading
// number of a text is a value or an overflow.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/base/Errors.h"
#include "console/numbers/NumberParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  supl::ParseIntegerEntry(line);
  const auto single = supl::ParseSingleEntry(line);
  if (single.status == supl::ParseStatus::Accepted && std::isnan(single.value)) std::abort();
  const auto number = supl::ParseDoubleEntry(line);
  if (number.status == supl::ParseStatus::Accepted && std::isnan(number.value)) std::abort();
  supl::ParseTextEntry(line);
  try {
    supl::LeadingNumberValue(line);
  } catch (const supl::BasicError& error) {
    // The calculator's reading of its entry text overflows as any arithmetic does.
    if (error.code() != supl::kErrOverflow) throw;
  }
  return 0;
}
