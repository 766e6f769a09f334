#include "STKSTUDY/StockFiles.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "console/base/Errors.h"
#include "console/base/FixedText.h"
#include "console/files/DataLock.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/files/SettingsRecord.h"

namespace supl::stock {

namespace {

// Each operation uses the file it works on and, for a rewrite, the working file beside it.
constexpr int kDataFile = 1;
constexpr int kWorkFile = 2;

constexpr int kPriceWidth = 4;
constexpr int kPriceFillWidth = 3;  // three blanks close every week
constexpr int kCounterWidth = 2;

// The files the system keeps beside the price files whose names a ticker could spell. The other
// files there (TKRLIST, COUNTER, SAVESTK, TEMPORARY, TEMPFILE) are longer than any ticker.
constexpr std::string_view kNamesTickersMustNotTake[] = {kEntryDateFile, kSettingsFile};

// The records of a file read at once, each seen through a view of its bytes; a last record cut
// short is completed with zero bytes, as reading it alone completes it.
class WholeRecords {
 public:
  WholeRecords(std::string bytes, int recordLength)
      : bytes_(std::move(bytes)), length_(static_cast<std::size_t>(recordLength)) {
    bytes_.resize(static_cast<std::size_t>(RecordCount(static_cast<long>(bytes_.size()), recordLength)) * length_,
                  '\0');
  }
  std::size_t size() const { return bytes_.size() / length_; }
  std::string_view operator[](std::size_t i) const { return std::string_view(bytes_).substr(i * length_, length_); }

 private:
  std::string bytes_;
  std::size_t length_;
};

// One file opened for the length of one operation. An operation that fails half way still leaves
// its file closed, so the next one can open it again. An operation that only reads opens the file
// for reading only, so that a file it may not write (read-only, or a link to a file outside the
// data root) is still read.
class OpenedFile {
 public:
  OpenedFile(RecordFiles& files, int number, std::string_view name, int recordLength, std::vector<int> widths,
             FileAccess access = FileAccess::ReadWrite, NameLookup lookup = NameLookup::AnyCase)
      : files_(files), number_(number) {
    files_.OpenRecordFile(number_, name, recordLength, access, lookup);
    open_ = true;
    files_.DefineFields(number_, std::move(widths));
  }
  ~OpenedFile() {
    if (!open_) return;
    try {
      files_.CloseFile(number_);
    } catch (const BasicError&) {
      // Already on the way out with the error that ended the operation.
    }
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  long records(int recordLength) const { return RecordCount(files_.FileLength(number_), recordLength); }
  // Every record of those counted, in one read; a file of more records than the system counts is
  // refused before it is read.
  WholeRecords allRecords(int recordLength) {
    records(recordLength);  // error 63 for too many
    return WholeRecords(files_.ReadWholeFile(number_), recordLength);
  }
  long length() const { return files_.FileLength(number_); }
  void read(long n) { files_.ReadRecord(number_, n); }
  void write(long n) { files_.WriteRecord(number_, n); }
  // Whole records from record n on, in one write.
  void writeFrom(long n, std::string_view records) { files_.WriteRecords(number_, n, records); }
  std::string field(int index) const { return files_.Field(number_, index); }
  void set(int index, std::string_view text) { files_.SetField(number_, index, text); }
  // Closes the file, reporting a failure of the close (written data that did not reach the disk).
  void close() {
    open_ = false;
    files_.CloseFile(number_);
  }

 private:
  RecordFiles& files_;
  int number_;
  bool open_ = false;
};

bool FirstByteIs(std::string_view record, char byte) { return !record.empty() && record.front() == byte; }

// A slot of the ticker list that a new ticker may take.
bool IsFreeSlot(std::string_view record) { return FirstByteIs(record, ' '); }

// The change lock for one change of the files; error 70 when another program keeps it.
DataLock LockForChange(RecordFiles& files) {
  std::optional<DataLock> lock = DataLock::take(files.root().root());
  if (!lock) RaiseError(kErrPermissionDenied);
  return std::move(*lock);
}

bool SameWeek(const PriceRecord& a, const PriceRecord& b) {
  return a.date == b.date && std::bit_cast<std::uint32_t>(a.price) == std::bit_cast<std::uint32_t>(b.price);
}

OpenedFile OpenTickerList(RecordFiles& files, FileAccess access = FileAccess::ReadWrite) {
  return OpenedFile(files, kDataFile, kTickerListFile, kTickerRecordLength, {kTickerWidth}, access);
}

OpenedFile OpenPriceFile(RecordFiles& files, int number, std::string_view name,
                         FileAccess access = FileAccess::ReadWrite) {
  return OpenedFile(files, number, name, kPriceRecordLength, {kDateWidth, kPriceWidth, kPriceFillWidth}, access);
}

PriceRecord WeekOf(std::string date, std::string_view price) {
  // Zero bytes are what lies past the end of the file; they are no part of a date.
  date.erase(date.find_last_not_of('\0') + 1);
  if (date.find_first_not_of('\0') == std::string::npos) date.clear();
  return {std::move(date), DecodeSingle(price)};
}

PriceRecord WeekInBuffer(const OpenedFile& file) { return WeekOf(file.field(0), file.field(1)); }

PriceRecord WeekInRecord(std::string_view record) {
  return WeekOf(std::string(record.substr(0, kDateWidth)), record.substr(kDateWidth, kPriceWidth));
}

// The 15 bytes of a week: the date cut or padded with blanks to its field, the price, three blanks.
std::string WeekRecord(const PriceRecord& week) {
  std::string date = week.date.substr(0, kDateWidth);
  date.resize(kDateWidth, ' ');
  return date + EncodeSingle(week.price) + std::string(kPriceFillWidth, ' ');
}

// The weeks as the records of a price file, one after another.
std::string WeekRecords(const std::vector<PriceRecord>& weeks) {
  std::string records;
  records.reserve(weeks.size() * kPriceRecordLength);
  for (const PriceRecord& week : weeks) records += WeekRecord(week);
  return records;
}

// A working file left by a rewrite that was interrupted holds nothing anyone needs: the real file
// was only ever replaced by a complete one.
void RemoveLeftover(RecordFiles& files, std::string_view workFile) {
  if (files.FileExists(workFile, NameLookup::Exact)) files.DeleteFiles(workFile, NameLookup::Exact);
}

// The working file of a rewrite, which only the program makes, under its exact name.
OpenedFile OpenWorkFile(RecordFiles& files, std::string_view name, int recordLength, std::vector<int> widths) {
  return OpenedFile(files, kWorkFile, name, recordLength, std::move(widths), FileAccess::ReadWrite, NameLookup::Exact);
}

// Record 1 of a state file as text of the field's width; the part past the end of a short or
// missing file reads as blanks.
std::string StateText(RecordFiles& files, std::string_view name, int recordLength, int width) {
  OpenedFile file(files, kDataFile, name, recordLength, {width}, FileAccess::ReadOnly);
  file.read(1);
  std::string text = file.field(0);
  const auto present = static_cast<std::size_t>(std::clamp<long>(file.length(), 0, width));
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(present), text.end(), ' ');
  file.close();
  return text;
}

void WriteStateText(RecordFiles& files, std::string_view name, int recordLength, int width, std::string_view text) {
  OpenedFile file(files, kDataFile, name, recordLength, {width});
  file.set(0, text);
  file.write(1);
  file.close();
}

}  // namespace

long RecordCount(long length, int recordLength) {
  const long count = (length + recordLength / 2) / recordLength;
  if (count > kMostRecords) RaiseError(kErrBadRecordNumber);
  return count;
}

bool NamesAStock(std::string_view tickerOrRecord) {
  return !tickerOrRecord.empty() && !FirstByteIs(tickerOrRecord, ' ') && !FirstByteIs(tickerOrRecord, '\0');
}

std::string PaddedTicker(std::string_view ticker) { return FixedWidthText(ticker, kTickerWidth); }

std::string PriceFileName(std::string_view ticker) {
  std::string name = TickerFileName(ticker);
  // Such a ticker would read or overwrite the system's own file: its last character is written
  // as %XX like the characters no file name can hold.
  if (std::ranges::find(kNamesTickersMustNotTake, name) != std::end(kNamesTickersMustNotTake)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto last = static_cast<unsigned char>(name.back());
    name.pop_back();
    name += '%';
    name += kHex[last >> 4];
    name += kHex[last & 0x0F];
  }
  return name;
}

namespace {

// The weekly entry looks for its stock in the list at every price: the list is seen in place
// rather than copied record by record.
WholeRecords TickerRecords(RecordFiles& files) {
  OpenedFile list = OpenTickerList(files, FileAccess::ReadOnly);
  WholeRecords records = list.allRecords(kTickerRecordLength);
  list.close();
  return records;
}

// The number (from 1) of the first record that holds the text, else 0.
template <class Holds>
long FirstRecordThat(const WholeRecords& records, const Holds& holds) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (holds(records[i])) return static_cast<long>(i) + 1;
  }
  return 0;
}

// The list's record number of the ticker (from 1), 0 when it is not listed.
long PlaceInList(const WholeRecords& records, std::string_view ticker) {
  const std::string_view wanted = WithoutTrailingBlanks(ticker);
  return FirstRecordThat(records, [wanted](std::string_view record) {
    return NamesAStock(record) && WithoutTrailingBlanks(record) == wanted;
  });
}

void StoreCounter(RecordFiles& files, std::int16_t done) {
  OpenedFile counter(files, kDataFile, kCounterFile, kCounterRecordLength, {kCounterWidth, 1});
  counter.set(0, EncodeInt16(done));
  counter.set(1, "");
  counter.write(1);
  counter.close();
}

}  // namespace

std::vector<std::string> ReadTickerList(RecordFiles& files) {
  const WholeRecords records = TickerRecords(files);
  std::vector<std::string> tickers;
  tickers.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) tickers.emplace_back(records[i]);
  return tickers;
}

std::vector<std::string> ListedStocks(RecordFiles& files) {
  const WholeRecords records = TickerRecords(files);
  std::vector<std::string> stocks;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (NamesAStock(records[i])) stocks.emplace_back(WithoutTrailingBlanks(records[i]));
  }
  return stocks;
}

std::size_t SlotForNewTicker(std::span<const std::string> records) {
  const auto freeSlot = std::ranges::find_if(records, IsFreeSlot);
  return static_cast<std::size_t>(freeSlot - records.begin());
}

bool IsTickerListed(RecordFiles& files, std::string_view ticker) {
  return PlaceInList(TickerRecords(files), ticker) != 0;
}

AddOutcome AddTicker(RecordFiles& files, std::string_view ticker) {
  const DataLock lock = LockForChange(files);
  const WholeRecords records = TickerRecords(files);
  if (PlaceInList(records, ticker) != 0) return AddOutcome::AlreadyListed;
  const long freeSlot = FirstRecordThat(records, IsFreeSlot);
  const long n = freeSlot != 0 ? freeSlot : static_cast<long>(records.size()) + 1;
  OpenedFile list = OpenTickerList(files);
  list.set(0, PaddedTicker(ticker));
  list.write(n);
  files.Sync(kDataFile);
  list.close();
  return AddOutcome::Added;
}

namespace {

// The position of a pass counts the records before it; those the rewrite of the list drops no
// longer stand before it.
void MoveCounterWithList(RecordFiles& files, const std::vector<bool>& kept) {
  if (!files.FileExists(kCounterFile)) return;
  const std::int16_t done = ReadCounter(files);
  if (done <= 0) return;
  const long before = std::min<long>(done, static_cast<long>(kept.size()));
  const auto stays = static_cast<std::int16_t>(std::count(kept.begin(), kept.begin() + before, true));
  if (stays != done) StoreCounter(files, stays);
}

void DeletePriceFile(RecordFiles& files, std::string_view ticker) {
  const std::string name = PriceFileName(ticker);
  // A listed stock that never received a week may have no file: there is nothing to erase.
  if (files.FileExists(name)) files.DeleteFiles(name);
}

// Writes the records to TEMPFILE (a leftover one is removed first) in one write and puts it in
// TKRLIST's place in one step.
void ReplaceTickerList(RecordFiles& files, std::string_view records) {
  RemoveLeftover(files, kTickerListWorkFile);
  OpenedFile work = OpenWorkFile(files, kTickerListWorkFile, kTickerRecordLength, {kTickerWidth});
  work.writeFrom(1, records);
  work.close();
  files.ReplaceFile(kTickerListWorkFile, kTickerListFile);
}

}  // namespace

void EraseStock(RecordFiles& files, std::string_view ticker) {
  const DataLock lock = LockForChange(files);
  // The price file goes first: a failure after it leaves the ticker listed as a stock without
  // data, never a price file that no list names.
  DeletePriceFile(files, ticker);
  const std::string_view erased = WithoutTrailingBlanks(ticker);
  const WholeRecords records = TickerRecords(files);
  std::vector<bool> kept;
  std::string rewritten;
  for (std::size_t i = 0; i < records.size(); ++i) {
    kept.push_back(NamesAStock(records[i]) && WithoutTrailingBlanks(records[i]) != erased);
    if (kept.back()) rewritten += records[i];
  }
  ReplaceTickerList(files, rewritten);
  MoveCounterWithList(files, kept);
}

long WeekCount(RecordFiles& files, std::string_view ticker) {
  OpenedFile prices = OpenPriceFile(files, kDataFile, PriceFileName(ticker), FileAccess::ReadOnly);
  const long count = prices.records(kPriceRecordLength);
  prices.close();
  return count;
}

namespace {

// A file read to be rewritten is opened for writing, so that one the program may not write (a
// link to a file outside the data root) is refused before anything is done.
std::vector<PriceRecord> ReadAllWeeks(RecordFiles& files, std::string_view ticker, FileAccess access) {
  OpenedFile prices = OpenPriceFile(files, kDataFile, PriceFileName(ticker), access);
  const WholeRecords records = prices.allRecords(kPriceRecordLength);
  prices.close();
  std::vector<PriceRecord> weeks;
  weeks.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) weeks.push_back(WeekInRecord(records[i]));
  return weeks;
}

}  // namespace

std::vector<PriceRecord> ReadWeeks(RecordFiles& files, std::string_view ticker) {
  return ReadAllWeeks(files, ticker, FileAccess::ReadOnly);
}

PriceRecord ReadWeek(RecordFiles& files, std::string_view ticker, long n) {
  OpenedFile prices = OpenPriceFile(files, kDataFile, PriceFileName(ticker), FileAccess::ReadOnly);
  prices.read(n);
  PriceRecord week = WeekInBuffer(prices);
  prices.close();
  return week;
}

namespace {

// Writes week n in place and makes it lasting before the next question.
void StoreWeek(RecordFiles& files, const std::string& name, long n, const PriceRecord& week) {
  OpenedFile prices = OpenPriceFile(files, kDataFile, name);
  prices.writeFrom(n, WeekRecord(week));
  files.Sync(kDataFile);
  prices.close();
}

// Writes the weeks to TEMPORARY (a leftover one is removed first) in one write and puts it in the
// price file's place in one step. Opening creates the working file, so a file whose only week is
// removed ends empty.
void RewriteThroughWorkFile(RecordFiles& files, const std::string& name, std::string_view weeks) {
  RemoveLeftover(files, kWeeksWorkFile);
  OpenedFile work = OpenWorkFile(files, kWeeksWorkFile, kPriceRecordLength, {kDateWidth, kPriceWidth, kPriceFillWidth});
  work.writeFrom(1, weeks);
  work.close();
  files.ReplaceFile(kWeeksWorkFile, name);
}

// Rewrites the price file without week `removed` and with `appended` after the last week.
void RewriteWeeks(RecordFiles& files, const std::string& name, long removed,
                  const std::optional<PriceRecord>& appended) {
  OpenedFile prices = OpenPriceFile(files, kDataFile, name);
  const WholeRecords records = prices.allRecords(kPriceRecordLength);
  prices.close();
  std::string rewritten;
  rewritten.reserve((records.size() + 1) * kPriceRecordLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Byte for byte as the week was stored.
    if (static_cast<long>(i) + 1 != removed) rewritten += records[i];
  }
  if (appended) rewritten += WeekRecord(*appended);
  RewriteThroughWorkFile(files, name, rewritten);
}

// The week after the last, under the lock the caller holds; a file past 104 weeks loses week 1 in
// the same rewrite, so it is never left longer.
void AppendAfterLastWeek(RecordFiles& files, std::string_view ticker, const PriceRecord& week) {
  const std::string name = PriceFileName(ticker);
  const long count = WeekCount(files, ticker);
  if (count + 1 > kMostWeeks) {
    RewriteWeeks(files, name, 1, week);
  } else {
    StoreWeek(files, name, count + 1, week);
  }
}

// Whether week n of the file is, under the lock, the week the user was shown. A file erased
// meanwhile is not made again by the look.
bool StillTheWeekSeen(RecordFiles& files, std::string_view ticker, long n, const PriceRecord& seen) {
  return files.FileExists(PriceFileName(ticker)) && n >= 1 && n <= WeekCount(files, ticker) &&
         SameWeek(ReadWeek(files, ticker, n), seen);
}

}  // namespace

void WriteWeek(RecordFiles& files, std::string_view ticker, long n, const PriceRecord& week) {
  const DataLock lock = LockForChange(files);
  StoreWeek(files, PriceFileName(ticker), n, week);
}

AppendOutcome AppendWeek(RecordFiles& files, std::string_view ticker, const PriceRecord& week) {
  const DataLock lock = LockForChange(files);
  if (!IsTickerListed(files, ticker)) return AppendOutcome::NotListed;
  AppendAfterLastWeek(files, ticker, week);
  return AppendOutcome::Appended;
}

PassStep AppendWeekOfPass(RecordFiles& files, std::string_view ticker, const PriceRecord& week) {
  const DataLock lock = LockForChange(files);
  const WholeRecords records = TickerRecords(files);
  const long count = static_cast<long>(records.size());
  const long place = PlaceInList(records, ticker);
  if (place == 0) {
    const bool passComplete = ReadCounter(files) >= count;
    if (passComplete) StoreCounter(files, 0);
    return {AppendOutcome::NotListed, passComplete};
  }
  AppendAfterLastWeek(files, ticker, week);
  const bool passComplete = place == count;
  StoreCounter(files, static_cast<std::int16_t>(passComplete ? 0 : place));
  return {AppendOutcome::Appended, passComplete};
}

ChangeOutcome ChangeWeek(RecordFiles& files, std::string_view ticker, long n, const PriceRecord& seen,
                         const PriceRecord& week) {
  const DataLock lock = LockForChange(files);
  if (!StillTheWeekSeen(files, ticker, n, seen)) return ChangeOutcome::WeekChanged;
  StoreWeek(files, PriceFileName(ticker), n, week);
  return ChangeOutcome::Changed;
}

ChangeOutcome RemoveWeek(RecordFiles& files, std::string_view ticker, long n, const std::optional<PriceRecord>& seen) {
  const DataLock lock = LockForChange(files);
  if (seen && !StillTheWeekSeen(files, ticker, n, *seen)) return ChangeOutcome::WeekChanged;
  RewriteWeeks(files, PriceFileName(ticker), n, std::nullopt);
  return ChangeOutcome::Changed;
}

bool AdjustWeeks(RecordFiles& files, std::string_view ticker, const WeeksAdjustment& adjust) {
  const DataLock lock = LockForChange(files);
  // A stock erased while the adjustment was asked is not made again.
  if (!files.FileExists(PriceFileName(ticker))) return false;
  std::vector<PriceRecord> weeks = ReadAllWeeks(files, ticker, FileAccess::ReadWrite);
  if (weeks.empty()) return false;
  RewriteThroughWorkFile(files, PriceFileName(ticker), WeekRecords(adjust(std::move(weeks))));
  return true;
}

void ChangeStockFiles(RecordFiles& files, const StockFilesPlan& plan) {
  const DataLock lock = LockForChange(files);
  const StockFilesChange change = plan();
  if (change.tickerList) {
    std::string records;
    for (const std::string& record : *change.tickerList) records += PaddedTicker(record);
    ReplaceTickerList(files, records);
  }
  for (const auto& [ticker, weeks] : change.priceFiles) {
    RewriteThroughWorkFile(files, PriceFileName(ticker), WeekRecords(weeks));
  }
}

float HighestPrice(RecordFiles& files, std::string_view ticker) {
  OpenedFile prices = OpenPriceFile(files, kDataFile, PriceFileName(ticker), FileAccess::ReadOnly);
  float high = 0;
  const WholeRecords records = prices.allRecords(kPriceRecordLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    high = std::max(high, DecodeSingle(records[i].substr(kDateWidth, kPriceWidth)));
  }
  prices.close();
  return high;
}

std::int16_t ReadCounter(RecordFiles& files) {
  OpenedFile counter(files, kDataFile, kCounterFile, kCounterRecordLength, {kCounterWidth, 1}, FileAccess::ReadOnly);
  counter.read(1);
  const std::int16_t done = DecodeInt16(counter.field(0));
  counter.close();
  return done;
}

void WriteCounter(RecordFiles& files, std::int16_t done) {
  const DataLock lock = LockForChange(files);
  StoreCounter(files, done);
}

std::string ReadEntryDate(RecordFiles& files) {
  return StateText(files, kEntryDateFile, kDateRecordLength, kDateWidth);
}

void WriteEntryDate(RecordFiles& files, std::string_view date) {
  WriteStateText(files, kEntryDateFile, kDateRecordLength, kDateWidth, date);
}

std::string ReadSavedStock(RecordFiles& files) {
  return StateText(files, kSavedStockFile, kSavedStockRecordLength, kTickerWidth);
}

void WriteSavedStock(RecordFiles& files, std::string_view ticker) {
  WriteStateText(files, kSavedStockFile, kSavedStockRecordLength, kTickerWidth, ticker);
}

}  // namespace supl::stock
