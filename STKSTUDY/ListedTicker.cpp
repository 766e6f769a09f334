/*
 * Opens the ticker list read-only as file 1, takes its record count or one record from it, and
 * closes it again before returning, so no open file is left between calls.
 */
#include "STKSTUDY/ListedTicker.h"

#include "console/files/RecordFile.h"
#include "STKSTUDY/StockFiles.h"

namespace supl::stock {

namespace {

constexpr int kListFile = 1;

void OpenTickerList(RecordFiles& files) {
  files.OpenRecordFile(kListFile, kTickerListFile, kTickerRecordLength, FileAccess::ReadOnly);
  files.DefineFields(kListFile, {kTickerWidth});
}

}  // namespace

long TickerCount(RecordFiles& files) {
  OpenTickerList(files);
  const long length = files.FileLength(kListFile);
  files.CloseFile(kListFile);
  return RecordCount(length, kTickerRecordLength);
}

std::string ReadListedTicker(RecordFiles& files, long n) {
  OpenTickerList(files);
  files.ReadRecord(kListFile, n);
  // Held in a string of its own, since the file is closed before the return.
  std::string ticker = files.Field(kListFile, 0);
  files.CloseFile(kListFile);
  return ticker;
}

}  // namespace supl::stock
