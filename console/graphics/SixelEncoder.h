#pragma once
// The graphics picture as a sixel image of the system's own: each of the 16 colours in the register
// of its number, defined where the image first uses it; each band of six pixel rows painted in one
// run of its commonest colour and the others drawn over it, with repeat counts; the picture scaled
// to the size of the text area it covers on the terminal.
#include <string>

#include "console/graphics/Framebuffer.h"

namespace supl {

// The terminal's pixels over the picture: the whole 80x25 text area at width x height.
struct SixelLayout {
  int width;
  int height;
};

// The terminal pixels for a text grid of 80x25 cells of the given size.
SixelLayout SixelLayoutForCell(int cellWidth, int cellHeight);

// The part of the picture under the text rows firstRow ... lastRow (from 1), as the sixel image
// to be shown with its top left corner at column 1 of firstRow. No graphics new line follows the
// last band, so the terminal does not scroll.
std::string EncodeSixel(const Framebuffer& picture, const SixelLayout& layout, int firstRow, int lastRow);

}  // namespace supl
