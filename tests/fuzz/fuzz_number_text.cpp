// The number texts and the pictures over any value and any picture: the first bytes are the
// value (as an integer, a single and a double), the rest the picture. A picture too long for a
// field is error 5 and a value that is no number (NaN, infinite) an overflow; nothing else may go
// wrong.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "console/base/Errors.h"
#include "console/numbers/NumberText.h"
#include "console/numbers/Picture.h"

namespace {

// Runs the conversion of a value, letting through only the errors that the value or the picture
// calls for.
void Convert(bool finite, bool pictured, const std::function<void()>& conversion) {
  try {
    conversion();
  } catch (const supl::BasicError& error) {
    const bool expected =
        (error.code() == supl::kErrOverflow && !finite) || (error.code() == supl::kErrIllegalFunctionCall && pictured);
    if (!expected) throw;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t value[8] = {};
  const std::size_t valueBytes = size < sizeof value ? size : sizeof value;
  std::memcpy(value, data, valueBytes);
  int integer = 0;
  float single = 0;
  double number = 0;
  std::memcpy(&integer, value, sizeof integer);
  std::memcpy(&single, value, sizeof single);
  std::memcpy(&number, value, sizeof number);
  const std::string_view picture(reinterpret_cast<const char*>(data) + valueBytes, size - valueBytes);
  supl::NumberText(integer);
  Convert(std::isfinite(single), false, [&] { supl::NumberText(single); });
  Convert(std::isfinite(number), false, [&] { supl::NumberText(number); });
  Convert(std::isfinite(single), true, [&] { supl::FormatPicture(single, picture); });
  Convert(std::isfinite(number), true, [&] { supl::FormatPicture(number, picture); });
  return 0;
}
