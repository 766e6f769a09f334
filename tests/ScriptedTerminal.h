#pragma once
// A virtual terminal that types a key script, as the unit tests' scripted session and the
// benchmarks of the real programs drive the program. It hands a key over only when the program waits
// for one (a look without waiting finds only keys typed ahead, as when the user types once the
// screen is shown). When the script runs out while the program waits for a key, the run ends with
// ScriptEnded; a timed wait past the end of the script runs to its end unless the script asks for
// the run to end there.
#include <chrono>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/terminal/Keys.h"
#include "console/terminal/Terminal.h"

namespace supl::testing {

// Thrown by the virtual terminal when the program waits for a key and the script has none left.
struct ScriptEnded {};

class ScriptedTerminal final : public Terminal {
 public:
  // What the terminal keeps of the screens it is shown: copies for a test to read (the last one and
  // the one of each timed wait), or their count alone, so that a benchmark times no copies.
  enum class Shown { Kept, Counted };

  explicit ScriptedTerminal(Shown shown = Shown::Kept) : keepsScreens_(shown == Shown::Kept) {}

  void present(const Screen& screen) override;
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override { ++beeps; }

  void add(Key key) { script_.push_back(Item{std::move(key), Step::Key}); }
  // Pressed while the program works: waiting already when the program next looks.
  void addTypedAhead(Key key) { script_.push_back(Item{std::move(key), Step::TypedAhead}); }
  // The user does nothing for as long as the next wait lasts.
  void addIdle() { script_.push_back(Item{{}, Step::Idle}); }
  // The run ends at the program's next wait, timed or not.
  void addEnd() { script_.push_back(Item{{}, Step::End}); }
  // Characters typed one by one; a line is its characters, then Enter.
  void type(std::string_view characters);
  void typeLine(std::string_view line);

  bool scriptDone() const { return script_.empty(); }
  // The graphics picture as last presented; null when the text screen was (or screens are only
  // counted).
  const Framebuffer* shownPicture() const { return shown_.picture(); }

  int beeps = 0;
  int presents = 0;
  std::vector<long> waitsMs;           // every timed wait that ran to its end
  std::vector<Screen> screensAtWaits;  // the screen shown during each of those waits (when kept)

 private:
  enum class Step { Key, TypedAhead, Idle, End };
  struct Item {
    Key key;
    Step step;
  };

  void recordWait(long ms);

  bool keepsScreens_;
  Screen shown_;  // the screen as last presented
  std::deque<Item> script_;
};

}  // namespace supl::testing
