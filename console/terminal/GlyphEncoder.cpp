/*
 * Turns one Unicode character into the bytes that show it. With UTF-8 the bytes are computed here;
 * otherwise the C library's conversion is tried first, then the table below together with the
 * terminal's own map, and a space is the last resort. A step that fails returns length 0, which
 * encode tests before it goes on.
 */
#include "console/terminal/GlyphEncoder.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <utility>

namespace supl {

namespace {

struct LineDrawingGlyph {
  char32_t glyph;
  char vt100;  // the VT100 line-drawing character for it
};

// The set has single lines only: double and mixed lines are drawn single.
// clang-format off
constexpr LineDrawingGlyph kLineDrawingGlyphs[] = {
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},
    {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'},
    {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'},
    {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'},
    {U'┘', 'j'}, {U'╝', 'j'}, {U'╛', 'j'}, {U'╜', 'j'},
    {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'},
    {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},
    {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'},
    {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'}, {U'╨', 'v'},
    {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'},
    {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'█', '0'},
    {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'},
};
// clang-format on

EncodedGlyph Blank() {
  EncodedGlyph blank;
  blank.bytes[0] = ' ';
  blank.length = 1;
  return blank;
}

// The first byte carries the top bits and the sequence length, each later byte six more bits.
// U+2500 takes the three-byte branch and gives E2 94 80.
EncodedGlyph Utf8(char32_t glyph) {
  EncodedGlyph out;
  auto put = [&out](unsigned value) { out.bytes[out.length++] = static_cast<char>(value); };
  if (glyph < 0x80) {
    put(glyph);
  } else if (glyph < 0x800) {
    put(0xC0 | (glyph >> 6));
    put(0x80 | (glyph & 0x3F));
  } else if (glyph < 0x10000) {
    put(0xE0 | (glyph >> 12));
    put(0x80 | ((glyph >> 6) & 0x3F));
    put(0x80 | (glyph & 0x3F));
  } else {
    put(0xF0 | (glyph >> 18));
    put(0x80 | ((glyph >> 12) & 0x3F));
    put(0x80 | ((glyph >> 6) & 0x3F));
    put(0x80 | (glyph & 0x3F));
  }
  return out;
}

}  // namespace

GlyphEncoder::GlyphEncoder(bool utf8, std::map<char, char> lineDrawing)
    : utf8_(utf8), lineDrawing_(std::move(lineDrawing)) {}

GlyphEncoder GlyphEncoder::ForLocale(std::map<char, char> lineDrawing) {
  // The UTF-8 choice is fixed here, so a later setlocale does not change it, whereas inLocale
  // follows the locale of the moment.
  return GlyphEncoder(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0, std::move(lineDrawing));
}

EncodedGlyph GlyphEncoder::encode(char32_t glyph) const {
  if (utf8_) return Utf8(glyph);
  if (EncodedGlyph local = inLocale(glyph); local.length > 0) return local;
  if (EncodedGlyph line = throughLineDrawing(glyph); line.length > 0) return line;
  return Blank();
}

EncodedGlyph GlyphEncoder::inLocale(char32_t glyph) const {
  char buffer[MB_LEN_MAX];
  // A fresh state for each call keeps characters independent of one another.
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(buffer, static_cast<wchar_t>(glyph), &state);
  EncodedGlyph out;
  // wcrtomb returns -1 for a character the locale lacks; a sequence longer than the array is
  // refused too, before the copy could overrun it.
  if (length == static_cast<std::size_t>(-1) || length > out.bytes.size()) return out;
  std::memcpy(out.bytes.data(), buffer, length);
  out.length = static_cast<std::uint8_t>(length);
  return out;
}

EncodedGlyph GlyphEncoder::throughLineDrawing(char32_t glyph) const {
  EncodedGlyph out;
  for (const LineDrawingGlyph& entry : kLineDrawingGlyphs) {
    if (entry.glyph != glyph) continue;
    // The table's character is only a key: for U+2550 it is 'q', and the byte sent is whatever the
    // terminal lists under 'q'.
    const auto shown = lineDrawing_.find(entry.vt100);
    if (shown == lineDrawing_.end()) return out;
    out.bytes[0] = shown->second;
    out.length = 1;
    out.lineDrawing = true;
    return out;
  }
  return out;
}

}  // namespace supl
