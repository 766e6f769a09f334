#pragma once
// Numeric pictures such as "##,###,###.##": a field of fixed width with a fixed number of decimals.
#include <string>
#include <string_view>

namespace supl {

// The field text of the value through the picture; error 5 for a picture of 25 or more positions.
std::string FormatPicture(float value, std::string_view picture);
std::string FormatPicture(double value, std::string_view picture);

}  // namespace supl
