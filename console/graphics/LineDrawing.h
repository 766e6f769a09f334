#pragma once
// Straight lines in the framebuffer: end points rounded to the nearest pixel (halves to the even
// neighbour), both end points drawn, the pixels between them chosen by Bresenham's rule, and the
// 16-bit style laid along the line from its first point on.
#include <cstdint>

#include "console/graphics/Framebuffer.h"

namespace supl {

// The nearest whole number, halves to the even neighbour. Values far beyond the picture are held
// at +-2^29 pixels, where no difference can show on it.
int RoundToPixel(double coordinate);

// From (x1, y1) to (x2, y2), in the colour given; pixels outside the picture are clipped. The
// style's high bit belongs to (x1, y1).
void DrawLine(Framebuffer& picture, int x1, int y1, int x2, int y2, int color,
              std::uint16_t style = graphics::kSolidLine);

}  // namespace supl
