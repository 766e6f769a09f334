#pragma once
// A scripted session in the stock timer with its files prepared: the ticker list, price files of
// chosen weeks and the entry state files, read back byte for byte.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/files/RecordFile.h"
#include "STKSTUDY/StockFiles.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Startup.h"
#include "tests/SessionFixture.h"

namespace supl::testing {

// One week as a price file stores it: the 8-character date, the single, three blanks.
inline std::string WeekBytes(const std::string& date, float price) { return date + EncodeSingle(price) + "   "; }

// The date of week n of a prepared file: "01/01/90", "02/01/90", ... one month a week.
inline std::string WeekDate(int n) {
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/90", (n - 1) % 12 + 1, (n - 1) / 12 % 100 + 1);
  return date;
}

// Weeks first to last of a prepared file; week n costs n + 10.
inline std::string WeeksBytes(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) bytes += WeekBytes(WeekDate(n), static_cast<float>(n + 10));
  return bytes;
}

inline std::string CounterBytes(int done) { return EncodeInt16(static_cast<std::int16_t>(done)) + " "; }

// A directory that nobody can write, not even its owner or the superuser: it and every file in it
// are made immutable for as long as this lives (or until release). Where the file system cannot
// do that, applied() is false.
class ImmutableDirectory {
 public:
  explicit ImmutableDirectory(const std::filesystem::path& directory);
  ~ImmutableDirectory() { release(); }
  ImmutableDirectory(const ImmutableDirectory&) = delete;
  ImmutableDirectory& operator=(const ImmutableDirectory&) = delete;

  bool applied() const { return !made_.empty(); }
  void release();

 private:
  std::vector<std::filesystem::path> made_;
};

class StockEntrySession : public SessionFixture {
 protected:
  StockEntrySession();

  void tickerList(std::initializer_list<std::string> tickers) const;
  void priceFile(const std::string& ticker, const std::string& bytes) const { writeFile(mkt1(ticker), bytes); }
  std::string priceFile(const std::string& ticker) const { return fileBytes(mkt1(ticker)); }
  void counter(int done) const { writeFile(mkt1("COUNTER"), CounterBytes(done)); }
  std::string counter() const { return fileBytes(mkt1("COUNTER")); }
  // The 8 characters of the date in CDD.
  std::string entryDate() const { return fileBytes(mkt1("CDD")).substr(0, stock::kDateWidth); }
  static std::string mkt1(const std::string& name) { return "QUILM/MKT1/" + name; }

  // From the home screen to the data entry method menu.
  void openDataEntry() { type("31"); }
  // Method 1 with the week's date.
  void startWeeklyEntry(const std::string& date) {
    openDataEntry();
    type("1");
    answer(date);
  }
  // Method 2 for the ticker, with the first week's date.
  void startManyWeeks(const std::string& ticker, const std::string& date) {
    openDataEntry();
    type("2");
    answer(ticker);
    answer(date);
  }
  // Runs from the restart that the code asks for, with memory cleared as after any restart, in the
  // stock timer's directory, which a restart keeps.
  std::optional<EndSignal> runRestartedWith(float code) {
    dataRoot.changeDirectory("\\QUILM\\MKT1");
    return run([code](Session& s) {
      s.mem().ActiveProgram = code;
      RestartProgram(s);
    });
  }

  bool atStockTimerMenu() const { return text(5, 32, 16) == "STOCK TIMER MENU"; }
  // Row r as it was shown during the last timed wait that ran to its end.
  std::string rowDuringLastWait(int r) const;
};

}  // namespace supl::testing
