/*
 * Keeps the picture as one byte per pixel, row after row, masking colours to 0 to 15 on every
 * write and clipping what is drawn before it becomes an index into the vector.
 */
#include "console/graphics/Framebuffer.h"

#include <algorithm>

namespace supl {

namespace {

std::uint8_t ColorByte(int color) { return static_cast<std::uint8_t>(color & 15); }

}  // namespace

Framebuffer::Framebuffer(int color) : pixels_(static_cast<std::size_t>(kWidth) * kHeight, ColorByte(color)) {}

void Framebuffer::setPixel(int x, int y, int color) {
  if (contains(x, y)) pixels_[index(x, y)] = ColorByte(color);
}

void Framebuffer::fill(int color) { std::fill(pixels_.begin(), pixels_.end(), ColorByte(color)); }

void Framebuffer::fillRect(int x0, int y0, int width, int height, int color) {
  const int left = std::max(x0, 0);
  const int right = std::min(x0 + width, kWidth);
  const int top = std::max(y0, 0);
  const int bottom = std::min(y0 + height, kHeight);
  // Without this, a rectangle wholly beside the picture would give a fill whose end lies before
  // its start.
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    std::fill(pixels_.begin() + index(left, y), pixels_.begin() + index(right - 1, y) + 1, ColorByte(color));
  }
}

void Framebuffer::scrollUp(int top, int bottom, int count, int color) {
  top = std::max(top, 0);
  bottom = std::min(bottom, kHeight - 1);
  if (top > bottom || count <= 0) return;
  // A count of the band's height or more moves nothing and only fills. For rows 0 to 199 and count
  // 8, moved is 192: rows 8 to 199 land on 0 to 191, and 192 to 199 are filled.
  const int moved = std::max(bottom - top + 1 - count, 0);
  if (moved > 0) {
    std::copy(pixels_.begin() + index(0, top + count), pixels_.begin() + index(0, bottom + 1),
              pixels_.begin() + index(0, top));
  }
  fillRect(0, top + moved, kWidth, bottom - top + 1 - moved, color);
}

}  // namespace supl
