#pragma once
// The pixels of the graphics mode: 640 by 200, each one of the 16 PC colours by its number. Writes outside the
// picture are dropped (clipped), never an error.
#include <cstdint>
#include <vector>

#include "console/graphics/Graphics.h"
#include "console/graphics/PcColors.h"

namespace supl {

class Framebuffer {
 public:
  static constexpr int kWidth = graphics::kWidth;
  static constexpr int kHeight = graphics::kHeight;

  // Every pixel in the colour given.
  explicit Framebuffer(int color = ColorNumber(Color::Black));

  static bool contains(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
  // A pixel inside the picture.
  int pixel(int x, int y) const { return pixels_[index(x, y)]; }
  // The kWidth colours of a pixel row inside the picture.
  const std::uint8_t* row(int y) const { return pixels_.data() + index(0, y); }

  void setPixel(int x, int y, int color);
  void fill(int color);
  // The rectangle of pixels [x0, x0 + width) x [y0, y0 + height), clipped to the picture.
  void fillRect(int x0, int y0, int width, int height, int color);
  // Moves the pixel rows [top, bottom] up by count rows; the rows left behind at the bottom take
  // the colour given. Rows outside the band never move.
  void scrollUp(int top, int bottom, int count, int color);

  bool operator==(const Framebuffer&) const = default;

 private:
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

  std::vector<std::uint8_t> pixels_;
};

}  // namespace supl
