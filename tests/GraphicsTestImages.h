#pragma once
// Reading back what the graphics screen wrote: PNG bytes decoded with libpng into palette colours.
#include <png.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/graphics/EgaPalette.h"
#include "console/graphics/Framebuffer.h"

namespace supl::testing {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

static_assert(sizeof(Rgb) == 3, "libpng writes three bytes a pixel");

inline bool operator==(const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

inline RgbImage DecodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) throw std::runtime_error(image.message);
  image.format = PNG_FORMAT_RGB;
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) throw std::runtime_error(image.message);
  return out;
}

// The first pixel where the image differs from the picture in the EGA colours, as "x,y"; empty
// when they agree everywhere.
inline std::string FirstDifference(const RgbImage& image, const Framebuffer& picture) {
  if (image.width != Framebuffer::kWidth || image.height != Framebuffer::kHeight) return "size";
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!(image.at(x, y) == kEgaPalette[static_cast<std::size_t>(picture.pixel(x, y))]))
        return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return {};
}

}  // namespace supl::testing
