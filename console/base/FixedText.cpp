/*
 * Pads, trims and upper-cases byte strings; the trimming functions return views into the caller's
 * text, which must outlive them.
 */
#include "console/base/FixedText.h"

namespace supl {

std::string FixedWidthText(std::string_view text, std::size_t width) {
  std::string fixed(text.substr(0, width));
  // Only pads, as the text is already cut: "AB" at width 4 gains two blanks.
  fixed.resize(width, ' ');
  return fixed;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  // A non-blank byte exists here, so the backward search cannot fail.
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace supl
