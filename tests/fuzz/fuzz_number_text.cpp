// The number texts and the pictures over any value and any picture: the first bytes are the
// value (as an integer, a single and a double), the rest the picture. A picture too long for a
// field is error 5; nothing else may go wrong.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/Errors.h"
#include "console/NumberText.h"
#include "console/Picture.h"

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
  supl::NumberText(single);
  supl::NumberText(number);
  try {
    supl::FormatPicture(single, picture);
    supl::FormatPicture(number, picture);
  } catch (const supl::BasicError& error) {
    if (error.code() != supl::kErrIllegalFunctionCall) throw;
  }
  return 0;
}
