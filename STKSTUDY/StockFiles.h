#pragma once
// The stock timer's files in \QUILM\MKT1 (the current directory whenever a stock program runs):
// the ticker list, one price file per ticker, the entry state files and the working files of the
// two rewrites. Every operation opens its file, does its work and closes it again, so nothing is
// open across a restart. The screens of the stock programs read and write the files only here.
//
// Another program may change the same files at the same time (this one in a second terminal, an
// import): every operation that changes the ticker list or a price file holds the data
// directory's change lock for that change alone and reads again under it what the change depends
// on. A change that cannot get the lock within a few seconds changes nothing and raises error 70.
// Readers take no lock: every rewrite replaces its file in one step.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace supl {
class RecordFiles;
}

namespace supl::stock {

inline constexpr int kTickerWidth = 5;
inline constexpr int kDateWidth = 8;
inline constexpr int kTickerRecordLength = 5;
inline constexpr int kPriceRecordLength = 15;
inline constexpr int kCounterRecordLength = 3;
inline constexpr int kDateRecordLength = 128;
inline constexpr int kSavedStockRecordLength = 5;
// After an append the oldest week is removed while a file holds more weeks than this.
inline constexpr long kMostWeeks = 104;
// The system counts records in 16-bit numbers: a file of more is damaged (error 63), and is
// refused before it is read.
inline constexpr long kMostRecords = 32767;

// The product's directory, which holds SETIT, and the stock timer's own, which holds its files.
inline constexpr std::string_view kProductDirectory = "\\QUILM";
inline constexpr std::string_view kStockDirectory = "\\QUILM\\MKT1";

inline constexpr std::string_view kTickerListFile = "TKRLIST";
inline constexpr std::string_view kCounterFile = "COUNTER";
inline constexpr std::string_view kEntryDateFile = "CDD";
inline constexpr std::string_view kSavedStockFile = "SAVESTK";
inline constexpr std::string_view kWeeksWorkFile = "TEMPORARY";
inline constexpr std::string_view kTickerListWorkFile = "TEMPFILE";

// One week of a price file: the 8-character date as stored and the closing price.
struct PriceRecord {
  std::string date;
  float price = 0;
};

// The ticker as the list stores it: cut to 5 characters, blank-padded.
std::string PaddedTicker(std::string_view ticker);
// The name of a ticker's price file (trailing blanks removed; see TickerFileName).
std::string PriceFileName(std::string_view ticker);

// The number of records of a file of that length: rounded to the nearest whole number (a last
// record cut short counts when more than half of it is there). Error 63 beyond kMostRecords.
long RecordCount(long length, int recordLength);

// False for a text that cannot be a ticker: empty, or starting with a blank (a free slot of the
// list) or a zero byte (a record the list skips).
bool NamesAStock(std::string_view tickerOrRecord);

// TKRLIST: every record's 5 bytes, in record order (free slots and 0x00 records included).
std::vector<std::string> ReadTickerList(RecordFiles& files);
// The stocks the list names, in record order, without trailing blanks (free slots and 0x00 records
// name none).
std::vector<std::string> ListedStocks(RecordFiles& files);
// Where a new ticker goes among the list's records (from 0): the first free slot (first byte a
// blank), else one past the last record.
std::size_t SlotForNewTicker(std::span<const std::string> records);
// True when a record equals the ticker once trailing blanks are removed from both.
bool IsTickerListed(RecordFiles& files, std::string_view ticker);
enum class AddOutcome { Added, AlreadyListed };
// Fills the first free slot (first byte a blank), else appends; the list as it is under the lock.
AddOutcome AddTicker(RecordFiles& files, std::string_view ticker);
// Erases a stock: deletes exactly its price file (a stock that never got one has none), then
// rewrites TKRLIST through TEMPFILE without the ticker and without the records that name no stock
// (0x00 records, free slots); a leftover TEMPFILE is removed first. The old list is replaced in
// one step; erasing the only ticker leaves an empty list. COUNTER is moved with the list, so that
// a pass of the weekly entry goes on with the same next stock.
void EraseStock(RecordFiles& files, std::string_view ticker);

// Price files. Opening a missing price file creates it empty, as every look at a stock does.
// The number of weeks: the file length / 15, rounded to the nearest whole number.
long WeekCount(RecordFiles& files, std::string_view ticker);
std::vector<PriceRecord> ReadWeeks(RecordFiles& files, std::string_view ticker);
// Week n from 1; beyond the end a record of zero bytes (empty date, price 0).
PriceRecord ReadWeek(RecordFiles& files, std::string_view ticker, long n);
// Writes week n (count + 1 appends); on the disk when this returns.
void WriteWeek(RecordFiles& files, std::string_view ticker, long n, const PriceRecord& week);

// Appends the week after the file's last week as it is under the lock, and on the disk when this
// returns. A file that then passes 104 weeks loses its oldest in the same rewrite through
// TEMPORARY, so an interruption leaves it as it was or with the new week in place of the oldest.
// A stock no longer in TKRLIST (erased meanwhile) is not written again.
enum class AppendOutcome { Appended, NotListed };
AppendOutcome AppendWeek(RecordFiles& files, std::string_view ticker, const PriceRecord& week);
// The same for the weekly entry of several stocks, which stores its position in COUNTER with the
// week: the ticker's place in the list as it now is, 0 after the last. For a stock erased
// meanwhile the position the erasure left stands (0 when it is past the end).
struct PassStep {
  AppendOutcome outcome;
  bool passComplete;
};
PassStep AppendWeekOfPass(RecordFiles& files, std::string_view ticker, const PriceRecord& week);

// A change of the week the user was shown: made only while week n is still `seen` (no other
// program changed, removed or moved it meanwhile).
enum class ChangeOutcome { Changed, WeekChanged };
ChangeOutcome ChangeWeek(RecordFiles& files, std::string_view ticker, long n, const PriceRecord& seen,
                         const PriceRecord& week);
// Removes week n through TEMPORARY (a leftover one is removed first); later weeks move one number
// down. An n outside 1 ... count rewrites the file unchanged. The old file is replaced in one step;
// removing the only week leaves an empty price file. With `seen`, only while week n is still that.
ChangeOutcome RemoveWeek(RecordFiles& files, std::string_view ticker, long n,
                         const std::optional<PriceRecord>& seen = std::nullopt);
// Rewrites every week of the file as it is under the lock through TEMPORARY, replacing it in one
// step: the adjustment is in the file whole or not at all. False for a file without weeks, which
// is left as it is.
using WeeksAdjustment = std::function<std::vector<PriceRecord>(std::vector<PriceRecord>)>;
bool AdjustWeeks(RecordFiles& files, std::string_view ticker, const WeeksAdjustment& adjust);

// A change of several files at once: the ticker list's new records (none: the list stays), and
// price files with their new weeks.
struct StockFilesChange {
  std::optional<std::vector<std::string>> tickerList;
  std::vector<std::pair<std::string, std::vector<PriceRecord>>> priceFiles;  // ticker and weeks
};
// Under one change lock `plan` reads the files as they are then and tells what to write; then
// TKRLIST (through TEMPFILE) and each price file (through TEMPORARY) are replaced in one step each,
// the list first, so an interruption leaves at worst a listed stock without its new weeks, never a
// price file that no list names. A plan that throws changes nothing.
using StockFilesPlan = std::function<StockFilesChange()>;
void ChangeStockFiles(RecordFiles& files, const StockFilesPlan& plan);

// The largest price of the file; 0 for an empty file.
float HighestPrice(RecordFiles& files, std::string_view ticker);

// Record 1 of the entry state files; a missing or empty file reads as 0 or blanks. COUNTER is
// written under the change lock, as the erasure moves it.
std::int16_t ReadCounter(RecordFiles& files);
void WriteCounter(RecordFiles& files, std::int16_t done);
std::string ReadEntryDate(RecordFiles& files);  // 8 characters
void WriteEntryDate(RecordFiles& files, std::string_view date);
std::string ReadSavedStock(RecordFiles& files);  // 5 characters with their blanks
void WriteSavedStock(RecordFiles& files, std::string_view ticker);

}  // namespace supl::stock
