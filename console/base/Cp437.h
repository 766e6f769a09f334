#pragma once
// Code page 437, the character set of the screen cells, and its Unicode equivalents.
#include <cstdint>
#include <optional>
#include <string>

namespace supl {

namespace cp437 {
inline constexpr char kBoxTopLeft = '\xDA';            // ┌
inline constexpr char kBoxHorizontal = '\xC4';         // ─
inline constexpr char kBoxTopRight = '\xBF';           // ┐
inline constexpr char kBoxVertical = '\xB3';           // │
inline constexpr char kBoxBottomLeft = '\xC0';         // └
inline constexpr char kBoxBottomRight = '\xD9';        // ┘
inline constexpr char kBoxTeeRight = '\xC3';           // ├
inline constexpr char kBoxTeeLeft = '\xB4';            // ┤
inline constexpr char kBoxDoubleTeeRight = '\xC6';     // ╞
inline constexpr char kBoxDoubleHorizontal = '\xCD';   // ═
inline constexpr char kBoxDoubleTeeLeft = '\xB5';      // ╡
inline constexpr char kBoxDoubleTopLeft = '\xC9';      // ╔
inline constexpr char kBoxDoubleTopRight = '\xBB';     // ╗
inline constexpr char kBoxDoubleVertical = '\xBA';     // ║
inline constexpr char kBoxDoubleBottomLeft = '\xC8';   // ╚
inline constexpr char kBoxDoubleBottomRight = '\xBC';  // ╝
}  // namespace cp437

// The Unicode code point shown for a code page 437 byte.
char32_t Cp437ToUnicode(unsigned char byte);

// The code page 437 byte for a typed Unicode character, if the code page has it.
std::optional<unsigned char> UnicodeToCp437(char32_t codePoint);

// UTF-8 text of a string of code page 437 bytes (for messages outside the screen and for tests).
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace supl
