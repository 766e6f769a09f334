// Random keys from a cold start, against a data root with price files of 0, 1, 11, 104 and 105
// weeks: the program never crashes or hangs (a watchdog aborts a session that stops taking keys),
// writes nothing outside its root, and leaves every price file a whole number of weeks, each one
// a week that was prepared or typed. The keys are typed in sessions of a fixed seed each, the
// files checked after every session; the program is started again whenever it is left.
//   HARNESS_KEYS (default 20000), HARNESS_SESSION_KEYS (2000), HARNESS_SEED (1)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "STKSTUDY/StockFiles.h"
#include "tests/harness/HarnessSession.h"
#include "tests/StockEntryFixture.h"
#include "tests/TempDirectory.h"

namespace supl::testing {
namespace {

namespace fs = std::filesystem;

struct PreparedStock {
  const char* ticker;
  int weeks;
};
constexpr PreparedStock kPreparedStocks[] = {{"NON", 0}, {"ONE", 1}, {"ELV", 11}, {"FUL", 104}, {"OVR", 105}};
constexpr int kMostPreparedWeeks = 105;
constexpr auto kSessionTimeLimit = std::chrono::seconds(120);

// Keys by weight: the number syntax, Enter and the menu keys often (so that prompts are answered
// and the programs reached), every other printable character, the editing and extended keys, and
// now and then a pause in which a timed wait runs out.
class KeyGenerator {
 public:
  explicit KeyGenerator(unsigned seed) : random_(seed) {
    add(40, Key(1, kEnterChar));
    for (char ch : std::string("0123456789")) add(12, Key(1, ch));
    for (char ch : std::string(".-+/,E ")) add(4, Key(1, ch));
    for (char ch = ' '; ch <= '~'; ++ch) add(1, Key(1, ch));
    add(3, Key(1, 'X'));  // leaves the calculator
    add(3, Key(1, 'M'));
    add(6, Key(1, kBackspaceChar));
    add(3, Key(1, kEscapeChar));
    add(3, Key(1, '\t'));
    for (unsigned char code : {scan::kUp, scan::kDown, scan::kLeft, scan::kRight, scan::kHome, scan::kEnd,
                               scan::kPageUp, scan::kPageDown, scan::kInsert, scan::kDelete}) {
      add(2, ExtendedKey(code));
    }
    for (int n = 1; n <= 12; ++n) add(n == 1 || n == 7 ? 4 : 1, FunctionKey(n));
  }

  // The next key; empty for a pause.
  std::optional<Key> next() {
    std::uniform_int_distribution<int> pick(0, totalWeight_ + kPauseWeight - 1);
    int at = pick(random_);
    for (const auto& [weight, key] : keys_) {
      if (at < weight) return key;
      at -= weight;
    }
    return std::nullopt;
  }

 private:
  static constexpr int kPauseWeight = 3;
  void add(int weight, Key key) {
    keys_.emplace_back(weight, std::move(key));
    totalWeight_ += weight;
  }
  std::mt19937 random_;
  std::vector<std::pair<int, Key>> keys_;
  int totalWeight_ = 0;
};

// Aborts the process, naming the session, when one session runs longer than any can.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }
  void sessionStarted(unsigned seed) {
    seed_ = seed;
    started_ = std::chrono::steady_clock::now().time_since_epoch().count();
  }

 private:
  void watch() {
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const auto started = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(started_.load()));
      if (started_ != 0 && std::chrono::steady_clock::now() - started > kSessionTimeLimit) {
        std::fprintf(stderr, "HANG: the session of seed %u took no key for too long\n", seed_.load());
        std::abort();
      }
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<unsigned> seed_{0};
  std::atomic<std::chrono::steady_clock::rep> started_{0};
  std::thread thread_;
};

std::set<std::string> PreparedDates() {
  std::set<std::string> dates;
  for (int n = 1; n <= kMostPreparedWeeks; ++n) dates.insert(WeekDate(n));
  return dates;
}

// A date as the entry and the change store one: MM/DD/YY in digits.
bool IsEnteredDate(const std::string& date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  return true;
}

bool IsStateOrWorkingFile(const std::string& name) {
  for (std::string_view own : {stock::kTickerListFile, stock::kCounterFile, stock::kEntryDateFile,
                               stock::kSavedStockFile, stock::kWeeksWorkFile, stock::kTickerListWorkFile}) {
    if (name == own) return true;
  }
  return false;
}

class RandomKeysHarness : public ::testing::Test {
 protected:
  RandomKeysHarness() : work_(MakeTempDirectory("suplprog-random-keys")), root_(work_ / "root") {
    fs::create_directories(outside());
    PrepareDataRoot(root_);
    std::string list;
    for (const PreparedStock& stock : kPreparedStocks) {
      list += stock::PaddedTicker(stock.ticker);
      WriteBytes(mkt1() / stock.ticker, WeeksBytes(1, stock.weeks));
    }
    WriteBytes(mkt1() / "TKRLIST", list);
    // Whatever the program wrote through a relative path that escaped its root would land here.
    fs::current_path(outside());
  }
  ~RandomKeysHarness() override {
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  fs::path mkt1() const { return root_ / "QUILM" / "MKT1"; }
  // The stock timer's files, names and bytes: to count the sessions that reached its programs.
  std::string stockFiles() const {
    std::string all;
    for (const auto& entry : fs::directory_iterator(mkt1())) {
      all += entry.path().filename().string() + '\n' + FileContents(entry.path()) + '\n';
    }
    return all;
  }
  fs::path outside() const { return work_ / "outside"; }
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // The files after a session: nothing outside the root, every price file whole weeks that were
  // prepared or typed, the ticker list whole records.
  void checkFiles(unsigned seed) const {
    EXPECT_TRUE(fs::is_empty(outside())) << "seed " << seed << ": a file outside the root";
    for (const auto& entry : fs::directory_iterator(work_)) {
      EXPECT_TRUE(entry.path() == root_ || entry.path() == outside()) << "seed " << seed << ": " << entry.path();
    }
    for (const auto& entry : fs::directory_iterator(mkt1())) {
      const std::string name = entry.path().filename().string();
      const std::string bytes = FileContents(entry.path());
      if (name == stock::kTickerListFile) {
        EXPECT_EQ(bytes.size() % stock::kTickerRecordLength, 0u) << "seed " << seed;
      } else if (!IsStateOrWorkingFile(name)) {
        checkPriceFile(seed, name, bytes);
      }
    }
  }

  void checkPriceFile(unsigned seed, const std::string& name, const std::string& bytes) const {
    ASSERT_EQ(bytes.size() % stock::kPriceRecordLength, 0u) << "seed " << seed << ": " << name;
    EXPECT_LE(bytes.size() / stock::kPriceRecordLength, static_cast<std::size_t>(kMostPreparedWeeks))
        << "seed " << seed << ": " << name;
    for (std::size_t at = 0; at < bytes.size(); at += stock::kPriceRecordLength) {
      const std::string date = bytes.substr(at, stock::kDateWidth);
      EXPECT_TRUE(preparedDates_.count(date) != 0 || IsEnteredDate(date))
          << "seed " << seed << ": " << name << " holds a week dated '" << date << "'";
      EXPECT_EQ(bytes.substr(at + stock::kDateWidth + 4, 3), "   ") << "seed " << seed << ": " << name;
    }
  }

  fs::path work_;
  fs::path root_;
  std::set<std::string> preparedDates_ = PreparedDates();
};

TEST_F(RandomKeysHarness, NoCrashNoHangNoFileOutsideTheRootAndWholeWeeksOnly) {
  const long totalKeys = EnvironmentNumber("HARNESS_KEYS", 20000);
  const long sessionKeys = EnvironmentNumber("HARNESS_SESSION_KEYS", 2000);
  const auto firstSeed = static_cast<unsigned>(EnvironmentNumber("HARNESS_SEED", 1));
  Watchdog watchdog;
  long typed = 0;
  long starts = 0;
  long left = 0;
  long changedStockFiles = 0;
  long reportsPrinted = 0;
  unsigned seed = firstSeed;
  for (; typed < totalKeys && !HasFailure(); ++seed) {
    KeyGenerator keys(seed);
    HarnessSession program(root_);
    for (long i = 0; i < sessionKeys; ++i) {
      const std::optional<Key> key = keys.next();
      if (key) {
        program.terminal.add(*key);
      } else {
        program.terminal.addIdle();
      }
    }
    const std::string stockFilesBefore = stockFiles();
    watchdog.sessionStarted(seed);
    while (!program.terminal.scriptDone()) {
      ++starts;
      const std::optional<EndSignal> end = program.run();
      if (!end) break;
      // Left through the home screen's exits only; then started again with the keys that remain.
      ASSERT_NE(end->kind, EndSignal::Kind::Fault) << "seed " << seed << ": error " << end->errorCode;
      ++left;
      program.startAgain();
    }
    EXPECT_TRUE(program.terminal.scriptDone()) << "seed " << seed;
    typed += sessionKeys;
    changedStockFiles += stockFiles() != stockFilesBefore;
    reportsPrinted += program.printer.reportsFinished;
    checkFiles(seed);
  }
  std::printf(
      "random keys: %ld keys typed in %u sessions (seeds %u-%u), %ld starts, %ld times left; %ld sessions "
      "changed the stock files, %ld reports printed\n",
      typed, seed - firstSeed, firstSeed, seed - 1, starts, left, changedStockFiles, reportsPrinted);
}

}  // namespace
}  // namespace supl::testing
