#pragma once
// The real terminal: shows the 80x25 screen through ncursesw and reads the keyboard in PC form.
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "console/Keys.h"
#include "console/Screen.h"
#include "console/Terminal.h"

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

  // The notice shown while the terminal is smaller than the screen.
  static constexpr const char* kEnlargeNotice = "PLEASE ENLARGE THE WINDOW TO 80 x 25";

 private:
  // What was last handed to present: the terminal keeps it to repaint after a resize.
  struct Frame {
    std::array<Cell, Screen::kRows * Screen::kColumns> cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;
  };
  enum class ColourMode { Monochrome, EightColours, SixteenColours };
  // How a cell is drawn: curses attributes (an attr_t) and colour pair.
  struct Rendition {
    unsigned attributes;
    short pair;
  };

  void start(const std::string& terminalType);
  void defineMissingKeys();
  void initColours();
  void resumeIfRestored();
  void applyPendingResize();
  bool tooSmall() const;
  void show();
  void showNotice();
  void paintCells();
  Rendition rendition(const Cell& cell) const;
  void paintCell(int row, int column, const Cell& cell);
  void placeCursor();
  void setCursorShown(bool shown);
  // readKey's work, while a termination signal is left to it.
  std::optional<Key> nextKey(std::optional<std::chrono::milliseconds> timeout);
  // Waits in poll() for input or a signal; false when the time ran out.
  bool waitForInput(std::optional<std::chrono::steady_clock::time_point> deadline);

  int inputFd_;
  int outputFd_;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  ::screen* screen_ = nullptr;
  ColourMode colourMode_ = ColourMode::Monochrome;
  bool inCursesMode_ = false;
  Frame latest_;
  Frame drawn_;  // what stdscr holds; valid only while drawnValid_
  bool drawnValid_ = false;
  bool noticeShown_ = false;
  bool cursorShown_ = true;  // the terminal shows its cursor until told otherwise
};

}  // namespace supl
