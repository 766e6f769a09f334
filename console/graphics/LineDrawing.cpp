#include "console/graphics/LineDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace supl {

namespace {

// Far enough beyond the picture that a line held there crosses it in the same pixels, near enough
// that the products of the stepping rule fit in 64 bits.
constexpr double kFarthestPixel = 536870912.0;  // 2^29

// The pixels of a line are numbered from its first point, one per step along its longer axis
// (the major axis). Step i lies at major + i * majorSign and, on the other axis, at the nearest
// pixel to the exact line, halves away from the first point: Bresenham's choice, written so that
// any step can be found without walking the steps before it.
struct LineSteps {
  long long major0, minor0;
  long long majorSign, minorSign;
  long long majorLength, minorLength;  // absolute differences between the end points

  long long minorAt(long long i) const {
    if (majorLength == 0) return minor0;
    return minor0 + minorSign * ((2 * i * minorLength + majorLength) / (2 * majorLength));
  }
};

bool StyleDraws(std::uint16_t style, long long step) { return (style >> (15 - step % 16)) & 1; }

// The steps whose major coordinate lies in [0, extent): the only ones that can be inside.
void VisibleSteps(const LineSteps& line, long long extent, long long& first, long long& last) {
  // major(i) = major0 + i * sign, so 0 <= major(i) < extent bounds i on both sides.
  long long low = line.majorSign > 0 ? -line.major0 : line.major0 - (extent - 1);
  long long high = line.majorSign > 0 ? extent - 1 - line.major0 : line.major0;
  first = std::max(low, 0LL);
  last = std::min(high, line.majorLength);
}

}  // namespace

int RoundToPixel(double coordinate) {
  const double held = std::clamp(coordinate, -kFarthestPixel, kFarthestPixel);
  return static_cast<int>(std::nearbyint(held));  // the default rounding mode: halves to even
}

void DrawLine(Framebuffer& picture, int x1, int y1, int x2, int y2, int color, std::uint16_t style) {
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = static_cast<long long>(y2) - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  LineSteps line{};
  line.major0 = xMajor ? x1 : y1;
  line.minor0 = xMajor ? y1 : x1;
  line.majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  line.minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  line.majorLength = std::llabs(xMajor ? dx : dy);
  line.minorLength = std::llabs(xMajor ? dy : dx);

  long long first = 0;
  long long last = 0;
  VisibleSteps(line, xMajor ? Framebuffer::kWidth : Framebuffer::kHeight, first, last);
  for (long long i = first; i <= last; ++i) {
    if (!StyleDraws(style, i)) continue;
    const long long major = line.major0 + i * line.majorSign;
    const long long minor = line.minorAt(i);
    const long long x = xMajor ? major : minor;
    const long long y = xMajor ? minor : major;
    if (Framebuffer::contains(static_cast<int>(x), static_cast<int>(y)))
      picture.setPixel(static_cast<int>(x), static_cast<int>(y), color);
  }
}

}  // namespace supl
