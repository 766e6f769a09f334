// Asking the terminal how to show the graphics screen: the replies, a terminal that does not
// answer, keys typed meanwhile, and the real terminal back end choosing its renderer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/graphics/GraphicsDetection.h"
#include "console/terminal/NcursesTerminal.h"
#include "console/terminal/Palette.h"
#include "tests/PseudoTerminal.h"

namespace supl {
namespace {

using namespace std::chrono_literals;

TEST(GraphicsDetection, ReadsTheRepliesAndKeepsTheRestAsTyped) {
  struct Case {
    const char* what;
    std::string bytes;
    GraphicsRenderer renderer;
    bool answered;
    std::string typed;
  };
  // In the device attributes the first number is the terminal's class and only the later ones are
  // attributes. So 4 means sixel in "?62;4c" but not in "?4c". A kitty OK wins over sixel, while a
  // kitty refusal still counts as an answer because the attributes follow it. A reply without its
  // final c is no answer, and its bytes stay in typed.
  const Case cases[] = {
      {"sixel in the device attributes", "\033[?63;1;2;4;6;9c", GraphicsRenderer::Sixel, true, ""},
      {"kitty accepted the query image", "\033_Gi=31;OK\033\\\033[?62;22c", GraphicsRenderer::Kitty, true, ""},
      {"both: kitty", "\033_Gi=31;OK\033\\\033[?62;4c", GraphicsRenderer::Kitty, true, ""},
      {"kitty refused", "\033_Gi=31;ENOTSUPPORTED:no\033\\\033[?62;22c", GraphicsRenderer::Cells, true, ""},
      {"the class alone is no attribute", "\033[?4c", GraphicsRenderer::Cells, true, ""},
      {"the Linux console", "\033[?6c", GraphicsRenderer::Cells, true, ""},
      {"no answer", "", GraphicsRenderer::Cells, false, ""},
      {"keys typed around the replies", "7\033OP\033[?62;4c\r", GraphicsRenderer::Sixel, true, "7\033OP\r"},
      {"an arrow key is no reply", "\033[A\033[?62;4c", GraphicsRenderer::Sixel, true, "\033[A"},
      {"a reply cut off", "x\033[?62;4", GraphicsRenderer::Cells, false, "x\033[?62;4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TerminalReplies replies = ParseReplies(c.bytes);
    EXPECT_EQ(ChooseRenderer(replies), c.renderer);
    EXPECT_EQ(replies.answered, c.answered);
    // Whatever is not part of a reply is kept in its order, so that keys pressed during the asking
    // are not lost.
    EXPECT_EQ(replies.typed, c.typed);
  }
}

TEST(GraphicsDetection, ReadsTheTextAreaInPixels) {
  // The reply gives the height before the width.
  const TerminalReplies replies = ParseReplies("\033[4;500;800t\033[?62;4c");
  EXPECT_EQ(replies.textAreaWidth, 800);
  EXPECT_EQ(replies.textAreaHeight, 500);
  EXPECT_TRUE(replies.typed.empty());
}

TEST(GraphicsDetection, AsksOnceAndGivesUpOnATerminalThatDoesNotAnswer) {
  PseudoTerminal pty(25, 80);
  termios modes{};
  tcgetattr(pty.slave(), &modes);
  // In the default line mode the reply, which has no newline, would not reach the reader, and the
  // echo would mix with the queries in the output.
  cfmakeraw(&modes);  // as the terminal back end keeps it
  tcsetattr(pty.slave(), TCSANOW, &modes);
  // This wait is meant to run out, so it is short.
  const TerminalReplies silent = AskTerminal(pty.slave(), pty.slave(), 100ms);
  EXPECT_FALSE(silent.answered);
  EXPECT_EQ(pty.output(), GraphicsQueries());

  // The reply is already there when the question is asked, so the 2 seconds are only an upper
  // limit.
  pty.type("\033[?62;4c");
  EXPECT_EQ(ChooseRenderer(AskTerminal(pty.slave(), pty.slave(), 2s)), GraphicsRenderer::Sixel);
}

// The colours and the mode come before clearRegion, so that the picture is cleared to blue. The
// diagonal runs from corner to corner and leaves something to show in the first cell.
Screen GraphicsScreen() {
  Screen screen;
  screen.setColors(Color::Yellow, Color::Blue, Color::Black);
  screen.setVideoMode(VideoMode::Graphics);
  screen.clearRegion();
  screen.drawLine(0, 0, 639, 199, Color::White, graphics::kSolidLine);
  return screen;
}

// The back end on a pseudo-terminal whose emulator has answered before it was asked.
struct AnsweredTerminal {
  explicit AnsweredTerminal(const std::string& answer, const char* terminalType = "xterm-256color")
      : terminal(pty.slave(), pty.slave(), terminalType) {
    // Takes away what the back end wrote when it started, so that a test's next output() holds
    // only what present() sent.
    pty.output();
    pty.type(answer);
  }
  // Must stay declared before the terminal: members are built in this order, and the terminal is
  // given the slave side of this pty.
  PseudoTerminal pty{25, 80};
  NcursesTerminal terminal;
};

TEST(GraphicsOnTheTerminal, ASixelTerminalGetsThePictureAndAKeyTypedMeanwhileIsKept) {
  AnsweredTerminal t("7\033[?62;4c\033OP");
  // 800 by 500 pixels over 80 columns and 25 rows make a cell of 10 by 20. The last row stays
  // free, so the image is 24 * 20 = 480 pixels high.
  t.pty.setPixelSize(800, 500);
  t.terminal.present(GraphicsScreen());
  EXPECT_EQ(t.terminal.graphicsRenderer(), GraphicsRenderer::Sixel);
  const std::string shown = t.pty.output();
  EXPECT_NE(shown.find(GraphicsQueries()), std::string::npos);
  EXPECT_NE(shown.find("\033P0;1;0q\"1;1;800;480"), std::string::npos);
  // The 7 came before the reply and the F1 sequence after it. Both must come out as keys, in the
  // order typed.
  EXPECT_EQ(t.terminal.readKey(1s), std::optional<Key>("7"));
  EXPECT_EQ(t.terminal.readKey(1s), std::optional<Key>(FunctionKey(1)));

  // Back to text: every cell under the picture is blanked, then the text screen painted again.
  Screen text;
  text.setCursor(5, 5);
  text.putChar('T');
  t.terminal.present(text);
  const std::string back = t.pty.output();
  EXPECT_NE(back.find("\033[25;1H" + std::string(80, ' ')), std::string::npos);
  EXPECT_NE(back.find('T'), std::string::npos);
  EXPECT_EQ(back.find("\033P"), std::string::npos);
}

TEST(GraphicsOnTheTerminal, AResizeSendsTheWholePictureAgain) {
  AnsweredTerminal t("");
  // The renderer is set by hand, so no reply is needed.
  t.terminal.chooseGraphics(GraphicsRenderer::Sixel);
  const Screen screen = GraphicsScreen();
  t.terminal.present(screen);
  // Emptied so that the next output() shows what the second, unchanged present() sends.
  t.pty.output();
  t.terminal.present(screen);
  EXPECT_EQ(t.pty.output(), "");  // nothing changed, nothing sent

  // With 30 rows the picture's 25 no longer touch the last one, so its height grows from 480 to 25
  // * 20 = 500.
  t.pty.resize(30, 100);
  t.terminal.present(screen);
  const std::string shown = t.pty.output();
  EXPECT_NE(shown.find("\033[30;1H" + std::string(100, ' ')), std::string::npos);      // the old picture blanked
  EXPECT_NE(shown.find("\0337\033[1;1H\033P0;1;0q\"1;1;800;500"), std::string::npos);  // all 25 rows now fit
}

TEST(GraphicsOnTheTerminal, AKittyTerminalGetsTheImageAndLosesItAgain) {
  AnsweredTerminal t("\033_Gi=31;OK\033\\\033[?62;c");
  t.terminal.present(GraphicsScreen());
  EXPECT_EQ(t.terminal.graphicsRenderer(), GraphicsRenderer::Kitty);
  EXPECT_NE(t.pty.output().find("\033_Ga=T,f=100"), std::string::npos);
  // A text screen has no picture, so the image is deleted by a command.
  t.terminal.present(Screen());
  EXPECT_NE(t.pty.output().find("\033_Ga=d,d=I"), std::string::npos);
}

TEST(GraphicsOnTheTerminal, ATerminalThatDoesNotAnswerGetsCharacterCells) {
  AnsweredTerminal t("");
  t.terminal.present(GraphicsScreen());
  EXPECT_EQ(t.terminal.graphicsRenderer(), GraphicsRenderer::Cells);
  // The diagonal falls about one pixel in three. In the first cell it covers pixel rows 0 to 2,
  // which sets one dot in the left half and two in the right.
  const std::string shown = t.pty.output();
  EXPECT_EQ(shown.find("\033P"), std::string::npos);
  EXPECT_NE(shown.find("\u2819"), std::string::npos);  // the diagonal's first cell: dots 1, 4 and 5
}

TEST(GraphicsOnTheTerminal, AChosenRendererAsksNothing) {
  AnsweredTerminal t("");
  t.terminal.chooseGraphics(GraphicsRenderer::Sixel);
  t.terminal.present(GraphicsScreen());
  const std::string shown = t.pty.output();
  // This is the question for the device attributes, and it must not be sent once a renderer is
  // chosen.
  EXPECT_EQ(shown.find("\033[c"), std::string::npos);
  // No size was told: a cell of 10x20 pixels is taken; the last row of a 25-row terminal stays free.
  EXPECT_NE(shown.find("\033P0;1;0q\"1;1;800;480"), std::string::npos);
}

TEST(GraphicsOnTheTerminal, TheLinuxConsoleGetsBlocks) {
  // The reply names no sixel and no kitty, so character cells are used, here as half blocks and
  // not as braille.
  AnsweredTerminal t("\033[?6c", "linux");
  t.terminal.present(GraphicsScreen());
  EXPECT_NE(t.pty.output().find("\u2580"), std::string::npos);  // ▀
}

}  // namespace
}  // namespace supl
