#pragma once
// The stock timer's files in \QUILM\MKT1 (the current directory whenever a stock program runs):
// the ticker list, one price file per ticker, the entry state files and the working files of the
// two rewrites. Every operation opens its file, does its work and closes it again, so nothing is
// open across a restart. The screens of the stock programs read and write the files only here.
#include <cstdint>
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

// False for a text that cannot be a ticker: empty, or starting with a blank (a free slot of the
// list) or a zero byte (a record the list skips).
bool NamesAStock(std::string_view tickerOrRecord);

// TKRLIST: every record's 5 bytes, in record order (free slots and 0x00 records included).
std::vector<std::string> ReadTickerList(RecordFiles& files);
// True when a record equals the ticker once trailing blanks are removed from both.
bool IsTickerListed(RecordFiles& files, std::string_view ticker);
enum class AddOutcome { Added, AlreadyListed };
// Fills the first free slot (first byte a blank), else appends.
AddOutcome AddTicker(RecordFiles& files, std::string_view ticker);
// Rewrites TKRLIST through TEMPFILE without the ticker and without the records that name no stock
// (0x00 records, free slots); a leftover TEMPFILE is removed first. The old list is replaced in
// one step; erasing the only ticker leaves an empty list.
void EraseTickerFromList(RecordFiles& files, std::string_view ticker);

// Price files. Opening a missing price file creates it empty, as every look at a stock does.
// The number of weeks: the file length / 15, rounded to the nearest whole number.
long WeekCount(RecordFiles& files, std::string_view ticker);
std::vector<PriceRecord> ReadWeeks(RecordFiles& files, std::string_view ticker);
// Week n from 1; beyond the end a record of zero bytes (empty date, price 0).
PriceRecord ReadWeek(RecordFiles& files, std::string_view ticker, long n);
// Writes week n (count + 1 appends); the file is closed when this returns.
void WriteWeek(RecordFiles& files, std::string_view ticker, long n, const PriceRecord& week);
// Removes week n through TEMPORARY (a leftover one is removed first); later weeks move one number
// down. An n outside 1 ... count rewrites the file unchanged. The old file is replaced in one step;
// removing the only week leaves an empty price file.
void RemoveWeek(RecordFiles& files, std::string_view ticker, long n);
// Appends the week and removes week 1 in one rewrite through TEMPORARY, as RemoveWeek does: an
// interruption leaves the file as it was or with the new week in place of the oldest, never
// longer.
void AppendWeekRollingOffOldest(RecordFiles& files, std::string_view ticker, const PriceRecord& week);
// The largest price of the file; 0 for an empty file.
float HighestPrice(RecordFiles& files, std::string_view ticker);
// Deletes exactly the ticker's price file; a stock that never got one has nothing to delete.
void ErasePriceFile(RecordFiles& files, std::string_view ticker);

// Record 1 of the entry state files; a missing or empty file reads as 0 or blanks.
std::int16_t ReadCounter(RecordFiles& files);
void WriteCounter(RecordFiles& files, std::int16_t done);
std::string ReadEntryDate(RecordFiles& files);  // 8 characters
void WriteEntryDate(RecordFiles& files, std::string_view date);
std::string ReadSavedStock(RecordFiles& files);  // 5 characters with their blanks
void WriteSavedStock(RecordFiles& files, std::string_view ticker);

}  // namespace supl::stock
