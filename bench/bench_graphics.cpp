// Encoding one full 640x200 picture of the graphics screen for each way of showing it: time per
// picture, and the bytes per picture as a counter.
#include <benchmark/benchmark.h>

#include "console/graphics/KittyEncoder.h"
#include "console/graphics/PngWriter.h"
#include "console/graphics/SixelEncoder.h"
#include "console/terminal/CellPicture.h"
#include "console/terminal/Palette.h"

namespace supl {
namespace {

// A chart's kind of screen: yellow axes and a price line on blue, a dotted white average, labels.
Screen ChartLikeScreen() {
  Screen screen;
  screen.setColors(Color::Yellow, Color::Blue, Color::Black);
  screen.setVideoMode(VideoMode::Graphics);
  screen.clearRegion();
  screen.drawLine(10, 10, 10, 160, Color::Yellow, graphics::kSolidLine);
  screen.drawLine(10, 160, 620, 160, Color::Yellow, graphics::kSolidLine);
  for (int k = 1; k < 104; ++k)
    screen.drawLine(5 * k + 10, 80 + (k * 37) % 100 - 50, 5 * k + 15, 80 + ((k + 1) * 37) % 100 - 50, Color::Yellow,
                    graphics::kSolidLine);
  screen.drawLine(15, 70, 530, 95, Color::White, 0x8888);
  for (int row : {2, 3, 19, 20, 22, 23, 24}) {
    screen.setCursor(row, 3);
    for (char ch : std::string("HIGH   123.456    AVERAGE   100.000   LAST PRICE TO AVER ----- 12.3%"))
      screen.putChar(static_cast<unsigned char>(ch));
  }
  return screen;
}

template <typename Encode>
void MeasureEncoding(benchmark::State& state, Encode encode) {
  const Screen screen = ChartLikeScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = encode(screen);
    benchmark::ClobberMemory();
  }
  state.counters["bytes_per_picture"] = static_cast<double>(bytes);
}

void BM_SixelPicture(benchmark::State& state) {
  MeasureEncoding(state, [](const Screen& screen) {
    return EncodeSixel(*screen.picture(), SixelLayoutForCell(10, 20), 1, Screen::kRows).size();
  });
}
BENCHMARK(BM_SixelPicture);

void BM_KittyPicture(benchmark::State& state) {
  MeasureEncoding(state, [](const Screen& screen) { return EncodeKitty(*screen.picture(), 1).size(); });
}
BENCHMARK(BM_KittyPicture);

// The cells as UTF-8 characters, without the colour sequences ncurses adds around them.
void BM_CellPicture(benchmark::State& state) {
  MeasureEncoding(state, [](const Screen& screen) {
    std::size_t bytes = 0;
    for (const TerminalCell& cell : PictureCells(screen, CellGlyphs::Braille))
      bytes += cell.glyph < 0x80 ? 1 : cell.glyph < 0x800 ? 2 : 3;
    return bytes;
  });
}
BENCHMARK(BM_CellPicture);

void BM_PngPicture(benchmark::State& state) {
  MeasureEncoding(state, [](const Screen& screen) { return EncodePng(*screen.picture()).size(); });
}
BENCHMARK(BM_PngPicture);

}  // namespace
}  // namespace supl
