#pragma once
// Keys in the PC form that key reads return: one character for an ordinary key, or character 0
// followed by the key's scan code for an extended key.
#include <string>

namespace supl {

using Key = std::string;

inline Key ExtendedKey(unsigned char scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }

inline bool IsExtendedKey(const Key& key) { return key.size() == 2 && key[0] == '\0'; }

namespace scan {
inline constexpr unsigned char kF1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char kF7 = 65;
inline constexpr unsigned char kF10 = 68;
inline constexpr unsigned char kF11 = 133;
inline constexpr unsigned char kF12 = 134;
inline constexpr unsigned char kHome = 71;
inline constexpr unsigned char kUp = 72;
inline constexpr unsigned char kPageUp = 73;
inline constexpr unsigned char kLeft = 75;
inline constexpr unsigned char kRight = 77;
inline constexpr unsigned char kEnd = 79;
inline constexpr unsigned char kDown = 80;
inline constexpr unsigned char kPageDown = 81;
inline constexpr unsigned char kInsert = 82;
inline constexpr unsigned char kDelete = 83;
// A typed character that code page 437 cannot hold arrives as this extended key, so that every
// reader answers it as it answers any key it does not know.
inline constexpr unsigned char kUnmappable = 255;
}  // namespace scan

// Scan code of function key n (1 to 12).
inline unsigned char FunctionKeyScanCode(int n) {
  return n <= 10 ? static_cast<unsigned char>(scan::kF1 + n - 1) : static_cast<unsigned char>(scan::kF11 + n - 11);
}

inline Key FunctionKey(int n) { return ExtendedKey(FunctionKeyScanCode(n)); }

// 1 to 12 for a function key, 0 for any other key.
inline int FunctionKeyNumber(const Key& key) {
  if (!IsExtendedKey(key)) return 0;
  const auto code = static_cast<unsigned char>(key[1]);
  if (code >= scan::kF1 && code <= scan::kF10) return code - scan::kF1 + 1;
  if (code == scan::kF11) return 11;
  if (code == scan::kF12) return 12;
  return 0;
}

inline constexpr char kEnterChar = '\r';
inline constexpr char kBackspaceChar = '\b';
inline constexpr char kEscapeChar = '\x1b';

}  // namespace supl
