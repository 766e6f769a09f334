#pragma once
// The plain number text: a blank or "-", then at most 7 (singles) or 15 (doubles) significant
// digits in fixed or scientific notation, with no zero before the point.
#include <string>

namespace supl {

// Without the trailing blank that PrintNumber adds.
std::string NumberText(int value);
std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace supl
