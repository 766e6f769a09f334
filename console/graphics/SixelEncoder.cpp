#include "console/graphics/SixelEncoder.h"

#include <array>
#include <vector>

#include "console/graphics/EgaPalette.h"

namespace supl {

namespace {

constexpr int kBandHeight = 6;
constexpr int kColours = 16;
constexpr char kSixelZero = '?';  // the sixel with no pixel set; a sixel is '?' + its six bits

int Percent(std::uint8_t component) { return (component * 100 + 127) / 255; }

std::string Header(int width, int height) {
  // P2 = 1: pixels no colour sets keep what the terminal showed there (the rows of the last band
  // below the image). Raster attributes: square pixels, the image's size.
  std::string out = "\033P0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int c = 0; c < kColours; ++c) {
    const Rgb& rgb = kEgaPalette[static_cast<std::size_t>(c)];
    out += "#" + std::to_string(c) + ";2;" + std::to_string(Percent(rgb.red)) + ";" +
           std::to_string(Percent(rgb.green)) + ";" + std::to_string(Percent(rgb.blue));
  }
  return out;
}

// A run of the same sixel: repeated literally when that is shorter than a repeat count.
void AppendRun(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += "!" + std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's sixels across a band, without the empty ones at its end.
void AppendColourRow(std::string& out, const std::uint8_t* sixels, int width) {
  int end = width;
  while (end > 0 && sixels[end - 1] == 0) --end;
  for (int x = 0; x < end;) {
    int run = 1;
    while (x + run < end && sixels[x + run] == sixels[x]) ++run;
    AppendRun(out, static_cast<char>(kSixelZero + sixels[x]), run);
    x += run;
  }
}

// Nearest-neighbour: which picture column or row a terminal pixel shows.
std::vector<int> SourceIndex(int targetLength, int sourceLength) {
  std::vector<int> index(static_cast<std::size_t>(targetLength));
  for (int t = 0; t < targetLength; ++t)
    index[static_cast<std::size_t>(t)] = static_cast<int>(static_cast<long long>(t) * sourceLength / targetLength);
  return index;
}

}  // namespace

SixelLayout SixelLayoutForCell(int cellWidth, int cellHeight) {
  return {cellWidth * graphics::kTextColumns, cellHeight * graphics::kTextRows};
}

std::string EncodeSixel(const Framebuffer& picture, const SixelLayout& layout, int firstRow, int lastRow) {
  // The terminal rows of the text rows asked for, rounded the same way for every part, so parts
  // drawn one after another meet without a gap.
  const auto rowEdge = [&](int textRow) {
    return static_cast<int>(static_cast<long long>(textRow) * layout.height / graphics::kTextRows);
  };
  const int top = rowEdge(firstRow - 1);
  const int height = rowEdge(lastRow) - top;
  const int width = layout.width;
  const std::vector<int> sourceX = SourceIndex(width, Framebuffer::kWidth);
  const std::vector<int> sourceY = SourceIndex(layout.height, Framebuffer::kHeight);

  std::string out = Header(width, height);
  std::vector<std::uint8_t> sixels(static_cast<std::size_t>(kColours) * width);
  for (int bandTop = 0; bandTop < height; bandTop += kBandHeight) {
    std::fill(sixels.begin(), sixels.end(), 0);
    std::array<bool, kColours> used{};
    for (int bit = 0; bit < kBandHeight && bandTop + bit < height; ++bit) {
      const std::uint8_t* source = picture.row(sourceY[static_cast<std::size_t>(top + bandTop + bit)]);
      for (int x = 0; x < width; ++x) {
        const int colour = source[sourceX[static_cast<std::size_t>(x)]];
        sixels[static_cast<std::size_t>(colour) * width + x] |= static_cast<std::uint8_t>(1 << bit);
        used[static_cast<std::size_t>(colour)] = true;
      }
    }
    if (bandTop > 0) out += '-';
    bool first = true;
    for (int c = 0; c < kColours; ++c) {
      if (!used[static_cast<std::size_t>(c)]) continue;
      if (!first) out += '$';
      first = false;
      out += "#" + std::to_string(c);
      AppendColourRow(out, &sixels[static_cast<std::size_t>(c) * width], width);
    }
  }
  out += "\033\\";
  return out;
}

}  // namespace supl
