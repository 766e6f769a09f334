#pragma once
// The graphics mode as the programs see it: a picture of 640 by 200 pixels in the 16 PC colours
// (x from 0 at the left, y from 0 at the top) under a text grid of 80 columns by 25 rows of 8 by 8
// pixels. Text row r, column c covers x = 8(c - 1) ... 8c - 1, y = 8(r - 1) ... 8r - 1.
//
// Programs reach it only through console operations: SetVideoMode(VideoMode::Graphics) switches
// to it (and clears it); ClearScreen clears the whole picture in the current background; MoveCursor,
// PrintText, PrintNumber, TabTo, SkipSpaces and PromptedInput write into its text grid, each
// character drawn into the picture with the font in the current colours; DrawLine draws a line.
// Which terminal renderer shows the picture is none of their business.
#include <cstdint>

namespace supl::graphics {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 200;
inline constexpr int kCellSize = 8;  // a text cell is 8 by 8 pixels
inline constexpr int kTextColumns = kWidth / kCellSize;
inline constexpr int kTextRows = kHeight / kCellSize;

// A line style is 16 bits repeating along the line, the high bit for its first pixel: a set bit
// draws the pixel, a clear bit leaves it as it was.
inline constexpr std::uint16_t kSolidLine = 0xFFFF;

}  // namespace supl::graphics
