// The graphics screen: lines, the text grid over the picture, and the chart picture's PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "console/base/Errors.h"
#include "console/graphics/Font8x8.h"
#include "console/graphics/LineDrawing.h"
#include "console/graphics/PngWriter.h"
#include "console/terminal/Palette.h"
#include "tests/GraphicsTestImages.h"
#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of the picture that are not colour 0.
Pixels SetPixels(const Framebuffer& picture) {
  // Colour 0 counts as the background, so a line drawn in colour 0 would not show up here.
  Pixels set;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (picture.pixel(x, y) != 0) set.insert({x, y});
    }
  }
  return set;
}

// Draws one line on a fresh picture. The end points are rounded to whole pixels before DrawLine
// sees them, so the cases with fractions test RoundToPixel and the others the line itself.
Pixels Line(double x1, double y1, double x2, double y2, std::uint16_t style = graphics::kSolidLine) {
  Framebuffer picture;
  DrawLine(picture, RoundToPixel(x1), RoundToPixel(y1), RoundToPixel(x2), RoundToPixel(y2), ColorNumber(Color::Yellow),
           style);
  return SetPixels(picture);
}

TEST(LineDrawing, DrawsBothEndPointsAndTheNearestPixelsBetween) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    Pixels expected;
  };
  // The expected pixels are sets, so the order of drawing does not count and "backwards" equals
  // "across". Where a line passes midway between two pixels, it takes the one nearer its end: the
  // shallow line is at height 0.5 for x = 1 and takes row 1, and the steep one is at 0.5 for y = 2
  // and takes column 1.
  const Case cases[] = {
      {"one point", 5, 5, 5, 5, {{5, 5}}},
      {"across", 2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"backwards", 5, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"down", 1, 1, 1, 3, {{1, 1}, {1, 2}, {1, 3}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"steep upwards", 0, 4, 1, 0, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {1, 0}}},
      // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2.
      {"halves to even", 0.5, 1.5, 2.5, 1.5, {{0, 2}, {1, 2}, {2, 2}}},
      {"nearest", 0.49, 0.51, 0.6, 0.51, {{0, 1}, {1, 1}}},
      // Outside the picture nothing is drawn and nothing fails.
      {"clipped at the left", -3, 0, 1, 0, {{0, 0}, {1, 0}}},
      {"wholly outside", -10, -10, -1, 250, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Line(c.x1, c.y1, c.x2, c.y2), c.expected);
  }
}

TEST(LineDrawing, LaysTheStyleFromTheFirstPointWithItsHighBit) {
  // 8888 hex: one pixel set, three clear.
  EXPECT_EQ(Line(0, 0, 9, 0, 0x8888), (Pixels{{0, 0}, {4, 0}, {8, 0}}));
  // The style follows the direction of drawing: from 9 down to 0 it sets 9, 5 and 1, where the
  // same line drawn forwards sets 0, 4 and 8.
  EXPECT_EQ(Line(9, 0, 0, 0, 0x8888), (Pixels{{9, 0}, {5, 0}, {1, 0}}));
  // The 17th pixel takes the high bit again.
  EXPECT_EQ(Line(0, 0, 17, 0, 0x8000), (Pixels{{0, 0}, {16, 0}}));
  // An empty style leaves out the end points too.
  EXPECT_EQ(Line(0, 0, 3, 0, 0x0000), Pixels{});
  // Steps outside the picture still count: the style goes on where the line comes in.
  EXPECT_EQ(Line(-2, 0, 9, 0, 0x8888), (Pixels{{2, 0}, {6, 0}}));
}

TEST(LineDrawing, ALineFromFarOutsideCrossesThePictureWhereItShould) {
  // As steep as a chart line to a price far off the scale: it runs straight down from (10, 80).
  Pixels expected;
  // The line moves 46 columns over 1e12 rows, so in the 120 rows from 80 to 199 it never gets half
  // a pixel away from column 10.
  for (int y = 80; y < Framebuffer::kHeight; ++y) expected.insert({10, y});
  EXPECT_EQ(Line(10, 80, 56, 1e12), expected);
  // Across the whole picture and beyond on both sides.
  EXPECT_EQ(Line(-1e9, 7, 1e9, 7).size(), static_cast<std::size_t>(Framebuffer::kWidth));
}

class GraphicsScreen : public SessionFixture {
 protected:
  // The colours are set before the clearing because ClearScreen fills the picture with the current
  // background. The tests count on a wholly blue picture from here on.
  void enterGraphics() {
    console.SetVideoMode(VideoMode::Graphics);
    console.SetColors(Color::Yellow, Color::Blue);
    console.ClearScreen();
  }
  // Valid in graphics mode only: in text mode the screen's picture is a null pointer.
  const Framebuffer& picture() const { return *screen().picture(); }
  // Whether the text cell shows the glyph in the colours given.
  bool cellShows(int row, int column, unsigned char ch, Color foreground, Color background) const {
    const Glyph& glyph = GlyphOf(ch);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Each glyph byte is one pixel row with its high bit at the left. Rows and columns count
        // from 1, so the cell at row 19, column 3 has its top left pixel at (16, 144).
        const bool ink = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
        if (picture().pixel((column - 1) * 8 + x, (row - 1) * 8 + y) != ColorNumber(ink ? foreground : background))
          return false;
      }
    }
    return true;
  }
};

TEST_F(GraphicsScreen, TextIsWrittenIntoTheGridAndDrawnIntoThePicture) {
  enterGraphics();
  EXPECT_EQ(picture(), Framebuffer(ColorNumber(Color::Blue)));
  console.MoveCursor(19, 3);
  console.PrintText("HIGH  ", LineEnd::KeepOpen);
  console.PrintNumber(12.5f);
  // HIGH fills columns 3 to 6 and its two blanks 7 and 8. The number puts a blank for its sign in
  // column 9, so its digits start in column 10.
  EXPECT_EQ(row(19), "  HIGH   12.5");
  EXPECT_TRUE(cellShows(19, 3, 'H', Color::Yellow, Color::Blue));
  EXPECT_TRUE(cellShows(19, 10, '1', Color::Yellow, Color::Blue));
  EXPECT_TRUE(cellShows(19, 13, '5', Color::Yellow, Color::Blue));
  EXPECT_TRUE(cellShows(19, 14, ' ', Color::Yellow, Color::Blue));
  // A character cell is drawn whole: its blanks cover a line that ran through it.
  console.DrawLine(0, 180, 639, 180, Color::White);
  // Text row 23 covers pixel rows 176 to 183, so the line at 180 runs through it. Column 40 starts
  // at x = 312, and pixel 311 just left of it must still be white.
  console.MoveCursor(23, 40);
  console.PrintText("WEEK");
  EXPECT_TRUE(cellShows(23, 40, 'W', Color::Yellow, Color::Blue));
  EXPECT_EQ(picture().pixel(8 * 39 - 1, 180), ColorNumber(Color::White));
}

TEST_F(GraphicsScreen, EveryCharacterTheChartWritesHasItsOwnGlyph) {
  const std::string written = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .,-%?:";
  std::set<Glyph> glyphs;
  for (unsigned char ch : written) glyphs.insert(GlyphOf(ch));
  // The string repeats no character, so the sizes agree only if no two glyphs are alike. A letter
  // drawn as a blank would fall together with the space and make the set smaller.
  EXPECT_EQ(glyphs.size(), written.size());
  EXPECT_EQ(GlyphOf(' '), Glyph{});
}

TEST_F(GraphicsScreen, ClearingAndSwitchingClearTheWholePicture) {
  enterGraphics();
  // The region leaves out the rows above 8, yet the clearing must reach them: the diagonal starts
  // at the very top, and the cursor must go to row 1, not row 8.
  console.SetScrollRegion(8, 24);
  console.DrawLine(0, 0, 639, 199, Color::White);
  console.MoveCursor(10, 1);
  console.PrintText("TEXT");
  console.ClearScreen();
  EXPECT_EQ(picture(), Framebuffer(ColorNumber(Color::Blue)));
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(screen().cursorRow(), 1);

  // Something has to be on the picture before the switch, or the blue picture after coming back
  // would prove nothing. The blue also shows that the colours outlive both switches.
  console.DrawLine(0, 0, 639, 199, Color::White);
  console.SetVideoMode(VideoMode::Text);
  EXPECT_EQ(screen().picture(), nullptr);
  EXPECT_THROW(console.DrawLine(0, 0, 1, 1, Color::White), BasicError);
  console.SetVideoMode(VideoMode::Graphics);
  EXPECT_EQ(picture(), Framebuffer(ColorNumber(Color::Blue)));
}

TEST_F(GraphicsScreen, ALineNeedsNumbers) {
  enterGraphics();
  EXPECT_THROW(console.DrawLine(0, std::nan(""), 10, 10, Color::White), BasicError);
  // The error must come before the first pixel is set.
  EXPECT_EQ(picture(), Framebuffer(ColorNumber(Color::Blue)));
}

TEST_F(GraphicsScreen, ClosingTheBottomRowScrollsThePictureUpOneTextRow) {
  enterGraphics();
  console.DrawLine(0, 100, 639, 100, Color::White);
  // Row 24 is the bottom row, and ending the line there moves everything up by eight pixel rows:
  // the white line goes from 100 to 92 and the text from row 24 to row 23.
  console.MoveCursor(24, 2);
  console.PrintText("Insufficient prior records to chart the running average");
  EXPECT_EQ(row(23), " Insufficient prior records to chart the running average");
  EXPECT_EQ(picture().pixel(0, 92), ColorNumber(Color::White));
  EXPECT_EQ(picture().pixel(0, 100), ColorNumber(Color::Blue));
  EXPECT_TRUE(cellShows(23, 2, 'I', Color::Yellow, Color::Blue));
  // Pixel row 190 lies in text row 24, the one the scroll has freed. ASSERT stops at the first
  // wrong pixel instead of reporting up to 640.
  for (int x = 0; x < Framebuffer::kWidth; ++x) ASSERT_EQ(picture().pixel(x, 190), ColorNumber(Color::Blue)) << x;
}

TEST_F(GraphicsScreen, ATypedAnswerIsDrawnAsItIsTyped) {
  enterGraphics();
  // No Enter follows, so the input runs out of keys and throws ScriptEnded, leaving the
  // half-finished answer on the screen to be looked at.
  type("12");
  float weeks = 0;
  EXPECT_THROW(console.PromptedInput("CHART HOW MANY WEEKS", true, weeks), ScriptEnded);
  EXPECT_EQ(row(1), "CHART HOW MANY WEEKS? 12");
  EXPECT_TRUE(cellShows(1, 23, '1', Color::Yellow, Color::Blue));
  EXPECT_TRUE(cellShows(1, 24, '2', Color::Yellow, Color::Blue));
}

class ChartPicture : public GraphicsScreen {
 protected:
  std::filesystem::path pngPath() const { return path("chart.png"); }
  // SaveChartPictureAtPrompt only asks for the picture; it is written during the next
  // PromptedInput. The request therefore comes after the lines and before the prompt, and the
  // Enter is supplied before the prompt that reads it.
  void drawAndPrompt() {
    enterGraphics();
    console.DrawLine(10, 10, 10, 160, Color::Yellow);
    console.DrawLine(56, 40, 102, 120, Color::White, 0x8888);
    console.SaveChartPictureAtPrompt();
    enter();
    float ignored = 0;
    console.PromptedInput("PRESS ENTER FOR MENU ", false, ignored);
  }
};

TEST_F(ChartPicture, IsWrittenOnceItsPromptIsDrawnInTheEgaColours) {
  console.SetChartPicturePath(pngPath());
  drawAndPrompt();
  // What the screen showed while the prompt waited: the scroll after Enter came later.
  const Framebuffer& shown = *terminal.shownPicture();
  const RgbImage image = DecodePng(fileBytes("chart.png"));
  EXPECT_EQ(FirstDifference(image, shown), "");
  EXPECT_TRUE(image.at(0, 0) == (Rgb{0xFF, 0xFF, 0x55}));  // the top of the prompt's P in yellow
  EXPECT_TRUE(image.at(7, 0) == (Rgb{0x00, 0x00, 0xAA}));  // on blue
  EXPECT_TRUE(console.chartPictureFailure().empty());
  // It replaced the file in one step: nothing else was left beside it.
  std::size_t leftBeside = 0;
  // Of the entries in the directory only chart.png may have an extension. A temporary file such as
  // one ending in .tmp would raise the count to 2.
  for (const auto& entry : std::filesystem::directory_iterator(root)) leftBeside += entry.path().extension() != "";
  EXPECT_EQ(leftBeside, 1u);
}

TEST_F(ChartPicture, IsNotWrittenWithoutAPathOrAfterLeavingGraphics) {
  // The first half asks for the picture with no path set.
  drawAndPrompt();
  EXPECT_FALSE(std::filesystem::exists(pngPath()));

  console.SetChartPicturePath(pngPath());
  console.SaveChartPictureAtPrompt();
  // Now there is a path and a request, but leaving graphics before the prompt must drop the
  // request.
  console.SetVideoMode(VideoMode::Text);
  enter();
  float ignored = 0;
  console.PromptedInput("PRESS ENTER", true, ignored);
  EXPECT_FALSE(std::filesystem::exists(pngPath()));
}

TEST_F(ChartPicture, APathThatCannotBeWrittenIsReportedAndTheChartGoesOn) {
  console.SetChartPicturePath(path("NO-SUCH-DIRECTORY/chart.png"));
  drawAndPrompt();
  // The failure is kept as a message naming the path, not thrown: the prompt still took its Enter,
  // so the script is used up.
  EXPECT_NE(console.chartPictureFailure().find("NO-SUCH-DIRECTORY"), std::string::npos);
  EXPECT_TRUE(terminal.scriptDone());
}

TEST(PngWriter, KeepsEveryPixelInItsColour) {
  Framebuffer picture;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    // Runs of three pixels step through all 16 colours, and each row starts seven colours further
    // on: row 0 starts with 0, row 1 with 7. Shifted pixels or swapped rows would therefore show
    // as differences.
    for (int x = 0; x < Framebuffer::kWidth; ++x) picture.setPixel(x, y, (x / 3 + y * 7) % 16);
  }
  const RgbImage image = DecodePng(EncodePng(picture));
  EXPECT_EQ(FirstDifference(image, picture), "");
}

}  // namespace
}  // namespace supl::testing
