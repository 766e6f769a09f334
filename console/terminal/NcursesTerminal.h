#pragma once
// The real terminal: shows the 80x25 screen through ncursesw and reads the keyboard in PC form.
// The graphics screen is shown as a sixel or kitty image over the text area, or in character
// cells; which one is asked of the terminal the first time it is needed, unless it was chosen.
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "console/graphics/GraphicsDetection.h"
#include "console/terminal/CellPicture.h"
#include "console/terminal/Keys.h"
#include "console/terminal/Screen.h"
#include "console/terminal/Terminal.h"
#include "console/terminal/TerminalLayout.h"
#include "console/terminal/TerminalOutput.h"
#include "console/terminal/TerminalPicture.h"

// ncurses' SCREEN, declared here so that the header does not pull in curses' macros.
struct screen;

namespace supl {

// A termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT ...) arrived while a key was awaited, or
// the terminal went away (reported as SIGHUP). Thrown by readKey so that main can restore the
// terminal and end with 128 + the signal number; a signal that comes while the program computes
// or prints ends it at once. It is deliberately not a std::exception: no handler meant for
// ordinary failures may swallow it.
class TerminalSignal {
 public:
  explicit TerminalSignal(int signalNumber) : signalNumber_(signalNumber) {}
  int signalNumber() const { return signalNumber_; }

 private:
  int signalNumber_;
};

class NcursesTerminal final : public Terminal {
 public:
  // Runs on standard input and output with $TERM.
  NcursesTerminal();
  // Runs on the given terminal file descriptors with the given terminal type (empty: $TERM). The
  // descriptors stay owned by the caller. Only one terminal can be in use at a time.
  // Throws std::runtime_error when the input is not a terminal or the terminal type is unknown.
  NcursesTerminal(int inputFd, int outputFd, const std::string& terminalType);
  ~NcursesTerminal() override;

  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Screen& screen) override;
  // Throws TerminalSignal when a termination signal is pending.
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override;

  // Gives the terminal back as it was found (normal screen, cursor, line mode). Idempotent; the
  // destructor calls it. The next present or readKey takes the terminal again and repaints it.
  void restore();

  static bool standardStreamsAreTerminal();
  // Why $TERM cannot show the screen (unset, unknown, no cursor addressing), naming the value and
  // what to set; empty when it can. Touches no terminal.
  static std::string terminalTypeProblem();

  // How the graphics screen is to be shown; none (the default): ask the terminal when the graphics
  // screen is first shown.
  void chooseGraphics(std::optional<GraphicsRenderer> renderer) { renderer_ = renderer; }
  // The renderer in use, once chosen or asked.
  std::optional<GraphicsRenderer> graphicsRenderer() const { return renderer_; }

  // The notice shown while the terminal is smaller than the screen.
  static constexpr const char* kEnlargeNotice = "PLEASE ENLARGE THE WINDOW TO 80 x 25";

 private:
  // What was last handed to present: the terminal keeps it to repaint after a resize.
  struct Frame {
    TerminalCells cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;
  };

  void start(const std::string& terminalType);
  void defineMissingKeys();
  void resumeIfRestored();
  void applyPendingResize();
  void show();
  // The cells the terminal is to show for the screen: under a pixel picture, blanks.
  TerminalCells cellsFor(const Screen& screen);
  void askForRenderer();
  CellPixels cellPixels() const;
  // Brings the pixel picture in line with the latest screen, after ncurses' output.
  void showPicture();
  // Takes the pixel picture off the terminal; every cell is then sent again.
  void removePicture();
  void writeToTerminal(const std::string& bytes);
  // readKey's work, while a termination signal is left to it.
  std::optional<Key> nextKey(std::optional<std::chrono::milliseconds> timeout);
  // Waits in poll() for input or a signal; false when the time ran out.
  bool waitForInput(std::optional<std::chrono::steady_clock::time_point> deadline);

  int inputFd_;
  int outputFd_;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  ::screen* screen_ = nullptr;
  bool inCursesMode_ = false;
  Frame latest_;
  // Writes the screen; ncurses keeps the terminal's description, the keys, the modes and the restore.
  std::optional<TerminalOutput> writer_;
  std::optional<GraphicsRenderer> renderer_;
  CellGlyphs cellGlyphs_ = CellGlyphs::Braille;
  std::optional<CellPixels> reportedCell_;    // from the terminal's answer, when it gave one
  std::optional<Framebuffer> latestPicture_;  // graphics mode with a pixel renderer
  std::optional<TerminalPicture> picture_;
};

}  // namespace supl
