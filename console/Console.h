#pragma once
// The console operations every program uses: cursor, colours, text and numbers, typed input, key
// reads, the bell, waits, today's date and the F1/F7 key traps.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/Keys.h"
#include "console/KeyTraps.h"
#include "console/LineWriter.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace supl {

// PrintText, PrintNumber, TabTo and SkipSpaces write at the screen's cursor (LineWriter).
class Console final : public LineWriter {
 public:
  Console(Terminal& terminal, Clock& clock);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  void ClearScreen();
  void SetColors(int foreground);
  void SetColors(int foreground, int background);
  void SetColors(int foreground, int background, int border);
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

  void SetVideoMode(VideoMode mode);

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
};

}  // namespace supl
