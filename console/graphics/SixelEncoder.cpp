#include "console/graphics/SixelEncoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/graphics/EgaPalette.h"

namespace supl {

namespace {

constexpr int kBandHeight = 6;
constexpr char kSixelZero = '?';  // the sixel with no pixel set; a sixel is '?' + its six bits

int Percent(std::uint8_t component) { return (component * 100 + 127) / 255; }

std::string Header(int width, int height) {
  // P2 = 1: pixels no colour sets keep what the terminal showed there (the rows of the last band
  // below the image). Raster attributes: square pixels, the image's size.
  return "\033P0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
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

// Whether the sixel value draws a column whose own pixels are set and whose covered pixels (drawn
// over later by other colours) may be set or not.
bool Draws(std::uint8_t value, std::uint8_t set, std::uint8_t covered) {
  return (value & set) == set && (value & ~(set | covered)) == 0;
}

// One colour's sixels across a band, without the empty ones at its end; a run goes on through the
// columns whose sixel differs only in covered pixels.
void AppendColourRow(std::string& out, const std::uint8_t* sixels, const std::uint8_t* covered, int width) {
  int end = width;
  while (end > 0 && sixels[end - 1] == 0) --end;
  for (int x = 0; x < end;) {
    const std::uint8_t value = sixels[x];
    int run = 1;
    while (x + run < end && Draws(value, sixels[x + run], covered[x + run])) ++run;
    AppendRun(out, static_cast<char>(kSixelZero + value), run);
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

// The pixels of one band of at most six terminal rows, colour by colour.
class Band {
 public:
  explicit Band(int width) : width_(width), sixels_(static_cast<std::size_t>(kColorCount) * width) {}

  void clear(int rows) {
    std::fill(sixels_.begin(), sixels_.end(), 0);
    pixels_.fill(0);
    rows_ = rows;
  }
  // Row bit of the band, from the terminal row's source pixels through the column index.
  void addRow(int bit, const std::uint8_t* source, const std::vector<int>& sourceX) {
    for (int x = 0; x < width_; ++x) {
      const int colour = source[sourceX[static_cast<std::size_t>(x)]];
      sixels_[static_cast<std::size_t>(colour) * width_ + x] |= static_cast<std::uint8_t>(1 << bit);
      ++pixels_[static_cast<std::size_t>(colour)];
    }
  }
  bool uses(int colour) const { return pixelsOf(colour) > 0; }
  // The colour of most pixels.
  int mainColour() const {
    int main = 0;
    for (int c = 1; c < kColorCount; ++c) {
      if (pixelsOf(c) > pixelsOf(main)) main = c;
    }
    return main;
  }
  const std::uint8_t* sixels(int colour) const { return &sixels_[static_cast<std::size_t>(colour) * width_]; }
  // The sixel of every row of the band.
  char full() const { return static_cast<char>(kSixelZero + (1 << rows_) - 1); }

 private:
  int pixelsOf(int colour) const { return pixels_[static_cast<std::size_t>(colour)]; }

  int width_;
  std::vector<std::uint8_t> sixels_;
  std::array<int, kColorCount> pixels_{};
  int rows_ = kBandHeight;
};

// Selects a colour register, defining it first the first time the image uses it (xterm does not
// select a colour by defining it).
class ColourRegisters {
 public:
  void select(std::string& out, int colour) {
    const std::string number = "#" + std::to_string(colour);
    if (!defined_[static_cast<std::size_t>(colour)]) {
      defined_[static_cast<std::size_t>(colour)] = true;
      const Rgb& rgb = kEgaPalette[static_cast<std::size_t>(colour)];
      out += number + ";2;" + std::to_string(Percent(rgb.red)) + ";" + std::to_string(Percent(rgb.green)) + ";" +
             std::to_string(Percent(rgb.blue));
    }
    out += number;
  }

 private:
  std::array<bool, kColorCount> defined_{};
};

// A colour's sixels across a band, as drawn.
struct ColourRow {
  int colour;
  std::string sixels;
};

// The band's main colour over its whole width in one run, then each other colour over it: a
// colour drawn later covers the pixels an earlier one set.
void AppendBand(std::string& out, const Band& band, int width, ColourRegisters& registers) {
  const int main = band.mainColour();
  // The other colours are worked out from the last drawn back to the first, each knowing the
  // pixels that the ones after it cover.
  std::vector<ColourRow> rows;
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(width), 0);
  for (int c = kColorCount - 1; c >= 0; --c) {
    if (c == main || !band.uses(c)) continue;
    ColourRow& row = rows.emplace_back(ColourRow{c, {}});
    AppendColourRow(row.sixels, band.sixels(c), covered.data(), width);
    for (int x = 0; x < width; ++x) covered[static_cast<std::size_t>(x)] |= band.sixels(c)[x];
  }
  registers.select(out, main);
  AppendRun(out, band.full(), width);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    out += '$';
    registers.select(out, row->colour);
    out += row->sixels;
  }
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
  Band band(width);
  ColourRegisters registers;
  for (int bandTop = 0; bandTop < height; bandTop += kBandHeight) {
    const int rows = std::min(kBandHeight, height - bandTop);
    band.clear(rows);
    for (int bit = 0; bit < rows; ++bit)
      band.addRow(bit, picture.row(sourceY[static_cast<std::size_t>(top + bandTop + bit)]), sourceX);
    if (bandTop > 0) out += '-';
    AppendBand(out, band, width, registers);
  }
  out += "\033\\";
  return out;
}

}  // namespace supl
