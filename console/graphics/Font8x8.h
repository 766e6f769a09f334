#pragma once
// The system's own 8x8 font for text in graphics mode: the printable ASCII characters, each an 8x8
// bitmap (bit 7 of a row is its leftmost pixel). Any other character shows as a small box.
#include <array>
#include <cstdint>

namespace supl {

using Glyph = std::array<std::uint8_t, 8>;

const Glyph& GlyphOf(unsigned char ch);

}  // namespace supl
