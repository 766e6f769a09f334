#pragma once
// How a character of the screen reaches the terminal: in the character set of the locale (UTF-8 as
// a rule); where that set lacks it, a line or shade through the terminal's line-drawing set; else
// as a blank.
#include <array>
#include <cstdint>
#include <map>

namespace supl {

struct EncodedGlyph {
  std::array<char, 8> bytes{};
  std::uint8_t length = 0;
  bool lineDrawing = false;  // the bytes are meant for the line-drawing set

  // A blank shows only its background.
  bool blank() const { return !lineDrawing && length == 1 && bytes[0] == ' '; }
  bool operator==(const EncodedGlyph&) const = default;
};

class GlyphEncoder {
 public:
  // lineDrawing: the terminal's line-drawing set (TerminalCapabilities::lineDrawing).
  GlyphEncoder(bool utf8, std::map<char, char> lineDrawing);
  // For the character set of LC_CTYPE as it is set now.
  static GlyphEncoder ForLocale(std::map<char, char> lineDrawing);

  EncodedGlyph encode(char32_t glyph) const;

 private:
  EncodedGlyph inLocale(char32_t glyph) const;
  EncodedGlyph throughLineDrawing(char32_t glyph) const;

  bool utf8_;
  std::map<char, char> lineDrawing_;
};

}  // namespace supl
