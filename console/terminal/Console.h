#pragma once
// The console operations every program uses: cursor, colours, text and numbers, typed input, key
// reads, the bell, waits, today's date and the F1/F7 key traps.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/graphics/Graphics.h"
#include "console/print/LineWriter.h"
#include "console/terminal/Keys.h"
#include "console/terminal/KeyTraps.h"
#include "console/terminal/Screen.h"
#include "console/terminal/Terminal.h"

namespace supl {

// PrintText, PrintNumber, TabTo and SkipSpaces write at the screen's cursor (LineWriter).
class Console final : public LineWriter {
 public:
  Console(Terminal& terminal, Clock& clock);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  void ClearScreen();
  void SetColors(Color foreground);
  void SetColors(Color foreground, Color background);
  void SetColors(Color foreground, Color background, Color border);
  void MoveCursor(int row, int column);
  void SetScrollRegion(int top, int bottom);
  void ResetScrollRegion();

  // An empty key when none is waiting. Trapped keys are never returned.
  Key ReadKeyNoWait();
  // The wait of every key loop: ReadKeyNoWait until a key comes, with PollKeyEvents on each pass,
  // blocking in the kernel between presses.
  Key WaitForKey();

  void PromptedInput(std::string_view prompt, bool questionMark, std::int16_t& target);
  void PromptedInput(std::string_view prompt, bool questionMark, float& target);
  void PromptedInput(std::string_view prompt, bool questionMark, double& target);
  void PromptedInput(std::string_view prompt, bool questionMark, std::string& target);

  void Beep();
  // Ends early on any key press; the key stays for the next read.
  void WaitSeconds(int seconds);
  std::string TodayText();

  // Function keys are numbered 1 to 12.
  void KeyTrap(int functionKey, KeyTraps::Handler handler);
  void TrapOn(int functionKey);
  void TrapOff(int functionKey);
  // The step boundary: runs the handler of a pending trapped key.
  void PollKeyEvents();
  // A restart forgets every handler and every pending press.
  void ClearKeyTraps() { traps_.reset(); }
  const KeyTraps& keyTraps() const { return traps_; }
  // Grows with every key handed to the program and every trapped key whose handler ran: a sign
  // that the user is at work between two faults.
  std::uint64_t keysTaken() const { return keysTaken_; }

  // Switching clears the screen; in graphics mode the whole picture (Graphics.h).
  void SetVideoMode(VideoMode mode);

  // Graphics mode: a straight line from (x1, y1) to (x2, y2) in the colour given with a 16-bit line
  // style, the style's high bit on (x1, y1). Coordinates are rounded to the nearest pixel, halves
  // to the even neighbour; both end points are drawn; what falls outside the picture is clipped.
  // In text mode, or with a coordinate that is not a number: error 5.
  void DrawLine(double x1, double y1, double x2, double y2, Color color, std::uint16_t style = graphics::kSolidLine);

  // Where the chart picture goes; empty (the default) writes none.
  void SetChartPicturePath(std::filesystem::path path) { chartPicturePath_ = std::move(path); }
  // The next prompted input, once it has drawn its prompt and before it reads the line, writes the
  // graphics picture as it stands to the chart picture path: a 640x200 PNG in the EGA colours,
  // replacing the file in one step. Nothing is written when no path is set, or when the video
  // mode changes before the next prompted input. A file that cannot be written does not stop the
  // program: the reason is kept in chartPictureFailure.
  void SaveChartPictureAtPrompt();
  // Why the last chart picture could not be written; empty when it was (or none was asked for).
  const std::string& chartPictureFailure() const { return chartPictureFailure_; }

  // Shows the screen on the terminal if it changed since it was last shown.
  void Present();

 private:
  template <typename T, typename Parse>
  void promptedInputInto(std::string_view prompt, bool questionMark, T& target, Parse parse);
  std::string readLine();
  int lineColumn() const override { return screen_.cursorColumn(); }
  void writeChars(std::string_view text) override;
  void newLine() override { screen_.lineFeed(); }
  void checkCursor(int row, int column) const;
  void writeChartPictureIfArmed();
  // Pulls one press from the terminal into the look-ahead, routing a trapped key to its trap.
  // Returns false when nothing came before the timeout.
  bool pullPress(std::optional<std::chrono::milliseconds> timeout);
  std::optional<Key> takeOrdinaryKey();
  // Takes the presses made while no key was read (the program computed or printed), without
  // waiting, so that a trapped key pressed meanwhile is pending at this step boundary.
  void pullWaitingPresses();

  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  KeyTraps traps_;
  std::deque<Key> typedKeys_;  // ordinary keys pressed and not yet read
  std::uint64_t keysTaken_ = 0;
  std::uint64_t presentedGeneration_ = ~std::uint64_t{0};
  std::filesystem::path chartPicturePath_;
  bool chartPictureArmed_ = false;
  std::string chartPictureFailure_;
};

}  // namespace supl
