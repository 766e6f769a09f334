// The three renderers of the graphics screen, read back: sixel decoded by the test's own decoder,
// kitty's chunks joined and decoded as the PNG they carry, and the character cells.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/graphics/KittyEncoder.h"
#include "console/graphics/SixelEncoder.h"
#include "console/terminal/CellPicture.h"
#include "console/terminal/Palette.h"
#include "console/terminal/TerminalPicture.h"
#include "tests/GraphicsTestImages.h"

namespace supl::testing {
namespace {

// A picture with something in every colour: bands, a diagonal and a block of text-like dots.
Framebuffer TestPicture() {
  Framebuffer picture(ColorNumber(Color::Blue));
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if ((x / 40 + y / 25) % 3 == 0) picture.setPixel(x, y, (x / 40 + y / 25) % 16);
      if (x == y * 3) picture.setPixel(x, y, ColorNumber(Color::White));
    }
  }
  return picture;
}

// Decodes one sixel image into palette numbers (-1: never set), as a terminal with 16 colour
// registers would: colours defined in RGB percent, '#' selects, '!' repeats, '$' returns to the
// band's start, '-' moves to the next band. As in xterm, defining a colour does not select it:
// sixels before the first selection are drawn in no colour of the picture (-2).
struct SixelImage {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  bool endsWithNewLine = false;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

int ReadNumber(const std::string& s, std::size_t& i) {
  int value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
  return value;
}

SixelImage DecodeSixel(const std::string& bytes) {
  SixelImage image;
  const std::size_t start = bytes.find("\033P");
  const std::size_t q = bytes.find('q', start);
  const std::size_t end = bytes.find("\033\\", q);
  EXPECT_NE(start, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  std::string body = bytes.substr(q + 1, end - q - 1);
  std::size_t i = 0;
  if (body[i] == '"') {
    ++i;
    ReadNumber(body, i);
    ++i;
    ReadNumber(body, i);
    ++i;
    image.width = ReadNumber(body, i);
    ++i;
    image.height = ReadNumber(body, i);
  }
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, -1);
  std::map<int, Rgb> registers;
  int colour = -2;
  int x = 0;
  int bandTop = 0;
  while (i < body.size()) {
    const char c = body[i];
    if (c == '#') {
      ++i;
      const int number = ReadNumber(body, i);
      if (i >= body.size() || body[i] != ';') colour = number;
      if (i < body.size() && body[i] == ';') {
        ++i;
        EXPECT_EQ(ReadNumber(body, i), 2);  // RGB
        Rgb rgb{};
        for (std::uint8_t* component : {&rgb.red, &rgb.green, &rgb.blue}) {
          ++i;
          *component = static_cast<std::uint8_t>((ReadNumber(body, i) * 255 + 50) / 100);
        }
        registers[number] = rgb;
      }
      continue;
    }
    ++i;
    if (c == '$') {
      x = 0;
      continue;
    }
    if (c == '-') {
      x = 0;
      bandTop += 6;
      image.endsWithNewLine = i == body.size();
      continue;
    }
    int repeat = 1;
    char sixel = c;
    if (c == '!') {
      repeat = ReadNumber(body, i);
      sixel = body[i++];
    }
    EXPECT_TRUE(sixel >= '?' && sixel <= '~') << static_cast<int>(sixel);
    for (int n = 0; n < repeat; ++n, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        if (((sixel - '?') >> bit & 1) == 0) continue;
        const int y = bandTop + bit;
        EXPECT_TRUE(x < image.width && y < image.height) << x << "," << y;
        if (x < image.width && y < image.height) image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
      }
    }
  }
  // The registers hold the EGA colours, as near as whole percents come.
  const auto near = [](int a, int b) { return a >= b - 2 && a <= b + 2; };
  for (const auto& [number, rgb] : registers) {
    const Rgb& ega = kEgaPalette[static_cast<std::size_t>(number)];
    EXPECT_TRUE(near(rgb.red, ega.red) && near(rgb.green, ega.green) && near(rgb.blue, ega.blue)) << number;
  }
  return image;
}

TEST(SixelEncoder, ShowsEveryPixelOfThePictureScaledToTheTextArea) {
  const Framebuffer picture = TestPicture();
  struct Case {
    int cellWidth, cellHeight;
  };
  for (const Case c : {Case{8, 8}, Case{10, 20}, Case{9, 17}}) {
    SCOPED_TRACE(std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight));
    const SixelLayout layout = SixelLayoutForCell(c.cellWidth, c.cellHeight);
    const std::string sixel = EncodeSixel(picture, layout, 1, 25);
    const SixelImage image = DecodeSixel(sixel);
    ASSERT_EQ(image.width, 80 * c.cellWidth);
    ASSERT_EQ(image.height, 25 * c.cellHeight);
    EXPECT_FALSE(image.endsWithNewLine);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const int expected = picture.pixel(x * 640 / image.width, y * 200 / image.height);
        ASSERT_EQ(image.at(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(SixelEncoder, EachBandIsOneRunOfItsMainColourWithTheOthersOverIt) {
  // 500 rows: 83 bands of six and one of two, whose sixel sets only those two ("B").
  Framebuffer picture(ColorNumber(Color::Blue));
  std::string bands = "#1;2;0;0;67#1!800~";
  for (int band = 2; band <= 83; ++band) bands += "-#1!800~";
  bands += "-#1!800B";
  EXPECT_EQ(EncodeSixel(picture, SixelLayoutForCell(10, 20), 1, 25), "\033P0;1;0q\"1;1;800;500" + bands + "\033\\");

  // A yellow pixel at the top left and a white one covering the yellow row's sixel in the second
  // column of the band, so that the yellow run goes on through it: yellow is defined where it is
  // first drawn, and white after it.
  picture.setPixel(0, 0, ColorNumber(Color::Yellow));
  picture.setPixel(1, 0, ColorNumber(Color::White));
  picture.setPixel(2, 0, ColorNumber(Color::Yellow));
  const std::string sixel = EncodeSixel(picture, SixelLayoutForCell(8, 8), 1, 1);
  EXPECT_EQ(sixel,
            "\033P0;1;0q\"1;1;640;8#1;2;0;0;67#1!640~$#14;2;100;100;33#14@@@$#15;2;100;100;100#15?@-#1!640B\033\\");
  const SixelImage image = DecodeSixel(sixel);
  EXPECT_EQ(image.at(0, 0), ColorNumber(Color::Yellow));
  EXPECT_EQ(image.at(1, 0), ColorNumber(Color::White));
  EXPECT_EQ(image.at(2, 0), ColorNumber(Color::Yellow));
  EXPECT_EQ(image.at(3, 0), ColorNumber(Color::Blue));
}

TEST(SixelEncoder, APartCoversOnlyItsTextRows) {
  const Framebuffer picture = TestPicture();
  const SixelImage image = DecodeSixel(EncodeSixel(picture, SixelLayoutForCell(10, 20), 5, 6));
  ASSERT_EQ(image.height, 40);
  for (int y = 0; y < 40; ++y) ASSERT_EQ(image.at(123, y), picture.pixel(123 * 640 / 800, 32 + y * 16 / 40)) << y;
}

TEST(TerminalPicture, SendsASixelPictureAgainOnlyForTheRowsThatChanged) {
  TerminalPicture shown(GraphicsRenderer::Sixel);
  Framebuffer picture = TestPicture();
  const CellPixels cell{10, 20};
  constexpr int kTallTerminal = 30;
  const std::string first = shown.update(picture, cell, kTallTerminal);
  EXPECT_EQ(first.substr(0, 8), "\0337\033[1;1H");
  EXPECT_EQ(DecodeSixel(first).height, 500);
  EXPECT_EQ(first.substr(first.size() - 2), "\0338");
  EXPECT_EQ(shown.update(picture, cell, kTallTerminal), "");

  picture.setPixel(300, 8 * 21 + 3, ColorNumber(Color::LightRed));  // text row 22
  const std::string part = shown.update(picture, cell, kTallTerminal);
  EXPECT_EQ(part.substr(0, 9), "\0337\033[22;1H");
  const SixelImage image = DecodeSixel(part);
  EXPECT_EQ(image.height, 20);
  EXPECT_EQ(image.at(375, 8), ColorNumber(Color::LightRed));  // picture row 171 is terminal rows 428 and 429

  // Another cell size (the font changed): the whole picture again.
  EXPECT_EQ(DecodeSixel(shown.update(picture, CellPixels{8, 16}, kTallTerminal)).height, 400);
}

TEST(TerminalPicture, KeepsASixelPictureOffTheLastRowOfTheTerminal) {
  // The cursor goes below a sixel image: one on the last row would scroll the screen.
  TerminalPicture shown(GraphicsRenderer::Sixel);
  Framebuffer picture = TestPicture();
  EXPECT_EQ(DecodeSixel(shown.update(picture, CellPixels{10, 20}, 25)).height, 24 * 20);
  picture.setPixel(0, 199, ColorNumber(Color::White));
  EXPECT_EQ(shown.update(picture, CellPixels{10, 20}, 25), "");
}

TEST(TerminalPicture, RemovingASixelPictureBlanksEveryCell) {
  TerminalPicture shown(GraphicsRenderer::Sixel);
  EXPECT_EQ(shown.remove(25, 80), "");  // nothing shown, nothing to do
  shown.update(TestPicture(), CellPixels{}, 25);
  const std::string removal = shown.remove(30, 100);
  EXPECT_FALSE(shown.shown());
  EXPECT_NE(removal.find("\033[30;1H" + std::string(100, ' ')), std::string::npos);
  EXPECT_EQ(removal.find("\033[31;1H"), std::string::npos);
}

std::string Base64Decode(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    buffer = (buffer << 6) | static_cast<unsigned>(digits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

struct KittyCommand {
  std::string control;
  std::string payload;
};

std::vector<KittyCommand> KittyCommands(const std::string& bytes) {
  std::vector<KittyCommand> commands;
  for (std::size_t at = bytes.find("\033_G"); at != std::string::npos; at = bytes.find("\033_G", at + 1)) {
    const std::size_t end = bytes.find("\033\\", at);
    const std::string body = bytes.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    commands.push_back({body.substr(0, semicolon), semicolon == std::string::npos ? "" : body.substr(semicolon + 1)});
  }
  return commands;
}

TEST(KittyEncoder, SendsThePngInChunksPlacedOverTheTextArea) {
  // Noise, so that the PNG takes several chunks.
  Framebuffer picture;
  unsigned seed = 1;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      picture.setPixel(x, y, static_cast<int>(seed >> 28));
    }
  }
  const std::vector<KittyCommand> commands = KittyCommands(EncodeKitty(picture, 7));
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[0].control, "a=d,d=I,q=2,i=7");  // the old picture goes first
  EXPECT_EQ(commands[1].control, "a=T,f=100,q=2,C=1,i=7,c=80,r=25,m=1");
  std::string data;
  for (std::size_t i = 1; i < commands.size(); ++i) {
    const bool last = i + 1 == commands.size();
    EXPECT_NE(commands[i].control.find(last ? "m=0" : "m=1"), std::string::npos) << i;
    EXPECT_LE(commands[i].payload.size(), 4096u);
    data += commands[i].payload;
  }
  EXPECT_EQ(FirstDifference(DecodePng(Base64Decode(data)), picture), "");
  EXPECT_EQ(KittyCommands(KittyDelete(7))[0].control, "a=d,d=I,q=2,i=7");
}

class CellPictureTest : public ::testing::Test {
 protected:
  CellPictureTest() {
    screen.setColors(Color::Yellow, Color::Blue, Color::Black);
    screen.setVideoMode(VideoMode::Graphics);
    screen.clearRegion();
  }
  const TerminalCell& cell(const TerminalCells& cells, int row, int column) {
    return cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
  }
  Screen screen;
};

TEST_F(CellPictureTest, TextCellsShowTheirCharacterAndTheOthersTheirPixels) {
  screen.setCursor(2, 3);
  screen.putChar('A');
  screen.drawLine(0, 8, 15, 8, Color::White, graphics::kSolidLine);      // the top row of text row 2
  screen.drawLine(39, 0, 39, 7, Color::LightRed, graphics::kSolidLine);  // the right edge of column 5
  const TerminalCells braille = PictureCells(screen, CellGlyphs::Braille);
  EXPECT_EQ(cell(braille, 2, 3), (TerminalCell{U'A', ColorNumber(Color::Yellow), ColorNumber(Color::Blue)}));
  EXPECT_EQ(cell(braille, 2, 1),
            (TerminalCell{U'\u2809', ColorNumber(Color::White), ColorNumber(Color::Blue)}));  // dots 1 and 4
  EXPECT_EQ(cell(braille, 1, 5),
            (TerminalCell{U'\u28B8', ColorNumber(Color::LightRed), ColorNumber(Color::Blue)}));  // dots 4 5 6 8
  EXPECT_EQ(cell(braille, 2, 4), (TerminalCell{U' ', ColorNumber(Color::Yellow), ColorNumber(Color::Blue)}));

  const TerminalCells blocks = PictureCells(screen, CellGlyphs::Blocks);
  EXPECT_EQ(cell(blocks, 2, 1).glyph, U'▀');
  EXPECT_EQ(cell(blocks, 1, 5).glyph, U'▐');
  EXPECT_EQ(cell(blocks, 2, 3).glyph, U'A');
}

TEST_F(CellPictureTest, ACellShowsTheColourMostOfItsPixelsHave) {
  screen.drawLine(0, 0, 7, 0, Color::Green, graphics::kSolidLine);
  screen.drawLine(0, 1, 7, 1, Color::Green, graphics::kSolidLine);
  screen.drawLine(0, 2, 7, 2, Color::Red, graphics::kSolidLine);
  const TerminalCell shown = PictureCells(screen, CellGlyphs::Braille)[0];
  EXPECT_EQ(shown.fg, ColorNumber(Color::Green));
  EXPECT_EQ(shown.glyph, U'\u281B');  // dots 1, 2, 4, 5
}

}  // namespace
}  // namespace supl::testing
