/*
 * Keeps a screen in memory and a queue of typed keys between a program and its terminal. Text,
 * colours and lines change only screen_; Present sends it to the terminal, and the key waits call
 * Present before they block. Presses enter through pullPress, which hands a function key to its
 * trap or appends the press to typedKeys_, and they leave through takeOrdinaryKey. Trap handlers
 * run from PollKeyEvents, so a trapped press takes effect at a step boundary and not where it was
 * pulled.
 */
#include "console/terminal/Console.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "console/base/Errors.h"
#include "console/graphics/LineDrawing.h"
#include "console/graphics/PngWriter.h"
#include "console/numbers/NumberParse.h"
#include "console/print/PrintLayout.h"

namespace supl {

namespace {

// At this length further characters only beep; Enter and Backspace still work.
constexpr std::size_t kLongestLine = 255;
static_assert(Screen::kColumns == layout::kLineWidth, "the screen line is the print line");

}  // namespace

Console::Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

void Console::ClearScreen() { screen_.clearRegion(); }

void Console::SetColors(Color foreground) { SetColors(foreground, screen_.background(), screen_.border()); }

void Console::SetColors(Color foreground, Color background) { SetColors(foreground, background, screen_.border()); }

void Console::SetColors(Color foreground, Color background, Color border) {
  screen_.setColors(foreground, background, border);
}

// The last row is allowed even outside the scroll region: with a region of 5 to 20, row 4 raises
// the error, while row 20 and the last row pass.
void Console::checkCursor(int row, int column) const {
  const bool rowInside = (row >= screen_.scrollTop() && row <= screen_.scrollBottom()) || row == Screen::kRows;
  if (!rowInside || column < 1 || column > Screen::kColumns) RaiseError(kErrIllegalFunctionCall);
}

void Console::MoveCursor(int row, int column) {
  checkCursor(row, column);
  screen_.setCursor(row, column);
}

// A region of one row (top equal to bottom) is valid. The cursor moves to its first column, so it
// never stays outside the new region.
void Console::SetScrollRegion(int top, int bottom) {
  if (top < 1 || bottom > Screen::kRows || top > bottom) RaiseError(kErrIllegalFunctionCall);
  screen_.setScrollRegion(top, bottom);
  screen_.setCursor(top, 1);
}

void Console::ResetScrollRegion() { SetScrollRegion(1, Screen::kRows); }

void Console::writeChars(std::string_view text) {
  for (char ch : text) screen_.putChar(static_cast<unsigned char>(ch));
}

// True means that a press came, not that an ordinary key is waiting: a press taken by a trap also
// returns true, so callers look at typedKeys_ afterwards.
bool Console::pullPress(std::optional<std::chrono::milliseconds> timeout) {
  std::optional<Key> key = terminal_.readKey(timeout);
  if (!key) return false;
  const int functionKey = FunctionKeyNumber(*key);
  if (functionKey == 0 || !traps_.takePress(functionKey)) typedKeys_.push_back(std::move(*key));
  return true;
}

std::optional<Key> Console::takeOrdinaryKey() {
  if (typedKeys_.empty()) return std::nullopt;
  Key key = std::move(typedKeys_.front());
  typedKeys_.pop_front();
  ++keysTaken_;
  return key;
}

// Pulls at most one press and runs no handler. If that press is trapped, the result is an empty
// key and the trap stays pending until PollKeyEvents.
Key Console::ReadKeyNoWait() {
  if (typedKeys_.empty()) {
    Present();
    pullPress(std::chrono::milliseconds(0));
  }
  return takeOrdinaryKey().value_or(Key{});
}

// Polling comes first, so pending handlers run before an ordinary key is returned. Present follows
// because a handler may have drawn. A trapped press wakes the wait, runs its handler on the next
// pass, and the wait goes on.
Key Console::WaitForKey() {
  for (;;) {
    PollKeyEvents();
    if (auto key = takeOrdinaryKey()) return *key;
    Present();
    pullPress(std::nullopt);
  }
}

// Never polls the traps: a trapped key pressed while typing stays pending until promptedInputInto
// has its value.
std::string Console::readLine() {
  std::string line;
  screen_.setCursorVisible(true);
  for (;;) {
    std::optional<Key> key = takeOrdinaryKey();
    if (!key) {
      Present();
      pullPress(std::nullopt);
      continue;
    }
    if (IsExtendedKey(*key)) {
      Beep();
      continue;
    }
    const auto ch = static_cast<unsigned char>((*key)[0]);
    if (ch == static_cast<unsigned char>(kEnterChar)) break;
    if (ch == static_cast<unsigned char>(kBackspaceChar)) {
      // With nothing typed, Backspace does nothing, so it cannot erase the prompt.
      if (!line.empty()) {
        line.pop_back();
        screen_.backspace();
      }
    } else if (ch >= 32) {
      if (line.size() >= kLongestLine) {
        Beep();
      } else {
        line += static_cast<char>(ch);
        screen_.putChar(ch);
      }
    }
  }
  screen_.setCursorVisible(false);
  screen_.lineFeed();
  return line;
}

// The target changes only when the parser accepts the line; a refused entry leaves its old value
// and asks again.
template <typename T, typename Parse>
void Console::promptedInputInto(std::string_view prompt, bool questionMark, T& target, Parse parse) {
  const auto showPrompt = [&] {
    PrintText(prompt, LineEnd::KeepOpen);
    if (questionMark) PrintText("? ", LineEnd::KeepOpen);
  };
  showPrompt();
  // Stands before the loop, so the picture includes the prompt, and a repeated prompt does not
  // write it again.
  writeChartPictureIfArmed();
  for (;;) {
    const auto result = parse(readLine());
    if (result.status == ParseStatus::Accepted) {
      target = result.value;
      break;
    }
    // The entry is refused below the line typed: one empty line (two for a number too large for
    // its target), the message, then the prompt again.
    screen_.lineFeed();
    if (result.status == ParseStatus::TooLarge) screen_.lineFeed();
    PrintText("Redo from start");
    showPrompt();
  }
  // Handlers held back during typing run now, with the target already stored.
  PollKeyEvents();
}

void Console::PromptedInput(std::string_view prompt, bool questionMark, std::int16_t& target) {
  promptedInputInto(prompt, questionMark, target, ParseIntegerEntry);
}
void Console::PromptedInput(std::string_view prompt, bool questionMark, float& target) {
  promptedInputInto(prompt, questionMark, target, ParseSingleEntry);
}
void Console::PromptedInput(std::string_view prompt, bool questionMark, double& target) {
  promptedInputInto(prompt, questionMark, target, ParseDoubleEntry);
}
void Console::PromptedInput(std::string_view prompt, bool questionMark, std::string& target) {
  promptedInputInto(prompt, questionMark, target, ParseTextEntry);
}

void Console::Beep() { terminal_.beep(); }

// An ordinary key already waiting skips the wait, and a trapped press ends it too.
void Console::WaitSeconds(int seconds) {
  if (seconds > 0 && typedKeys_.empty()) {
    Present();
    // The product is formed in long long: 3,000,000 seconds make 3,000,000,000 ms, beyond a 32-bit
    // int.
    pullPress(std::chrono::milliseconds(1000LL * seconds));
  }
  PollKeyEvents();
}

std::string Console::TodayText() { return DateText(clock_.today()); }

void Console::KeyTrap(int functionKey, KeyTraps::Handler handler) {
  traps_.setHandler(functionKey, std::move(handler));
}

void Console::TrapOn(int functionKey) { traps_.on(functionKey); }

void Console::TrapOff(int functionKey) { traps_.off(functionKey); }

void Console::pullWaitingPresses() {
  // Everything typed meanwhile is taken, past any ordinary key: a trapped key behind one is pending
  // at once, as it was when it was pressed, and the ordinary keys wait in the look-ahead in the
  // order typed.
  while (pullPress(std::chrono::milliseconds(0))) {
  }
}

void Console::PollKeyEvents() {
  pullWaitingPresses();
  while (std::optional<int> key = traps_.nextToRun()) {
    // A local copy stays alive even if the handler replaces its own trap or clears them all.
    const KeyTraps::Handler handler = traps_.handler(*key);
    // Counted before the call, so a handler that leaves by an exception counts too.
    ++keysTaken_;
    handler();
    traps_.handlerReturned(*key);
  }
}

void Console::SetVideoMode(VideoMode mode) {
  screen_.setVideoMode(mode);
  screen_.clearRegion();
  chartPictureArmed_ = false;
}

void Console::DrawLine(double x1, double y1, double x2, double y2, Color color, std::uint16_t style) {
  // NaN has no nearest pixel, so it is refused before the rounding.
  const bool numbers = !std::isnan(x1) && !std::isnan(y1) && !std::isnan(x2) && !std::isnan(y2);
  if (screen_.videoMode() != VideoMode::Graphics || !numbers) {
    RaiseError(kErrIllegalFunctionCall);
  }
  screen_.drawLine(RoundToPixel(x1), RoundToPixel(y1), RoundToPixel(x2), RoundToPixel(y2), color, style);
}

void Console::SaveChartPictureAtPrompt() {
  // Assigned rather than only set: a call without a path or picture also cancels an earlier
  // request.
  chartPictureArmed_ = !chartPicturePath_.empty() && screen_.picture() != nullptr;
}

void Console::writeChartPictureIfArmed() {
  if (!chartPictureArmed_) return;
  // Disarmed before the attempt, so one request makes one attempt even when writing fails.
  chartPictureArmed_ = false;
  try {
    WritePngFile(chartPicturePath_, *screen_.picture());
    chartPictureFailure_.clear();
  } catch (const std::exception& failure) {
    chartPictureFailure_ = failure.what();
  }
}

void Console::Present() {
  if (screen_.generation() == presentedGeneration_) return;
  terminal_.present(screen_);
  // Recorded after the terminal has returned, so a present that throws is tried again at the next
  // call.
  presentedGeneration_ = screen_.generation();
}

}  // namespace supl
