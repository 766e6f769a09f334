#include "console/files/SettingsRecord.h"

#include "console/base/Errors.h"
#include "console/files/RecordFile.h"

namespace supl {

namespace {

constexpr int kSettingsFileNumber = 1;
// The five fields of the first 9 bytes: graphics flag, two unused bytes, the printer selection
// (an integer in the first two of its three bytes), three unused bytes.
constexpr int kGraphicsField = 0;
constexpr int kPrinterSelectionField = 3;

SettingsRecord ReadOpenSettings(RecordFiles& files) {
  files.DefineFields(kSettingsFileNumber, {1, 1, 1, 3, 3});
  files.ReadRecord(kSettingsFileNumber, 1);
  return {files.Field(kSettingsFileNumber, kGraphicsField) == "1",
          DecodeInt16(files.Field(kSettingsFileNumber, kPrinterSelectionField))};
}

}  // namespace

SettingsRecord ReadSettingsRecord(RecordFiles& files) {
  files.OpenRecordFile(kSettingsFileNumber, kSettingsFile, RecordFiles::kDefaultRecordLength, FileAccess::ReadOnly);
  SettingsRecord settings;
  try {
    settings = ReadOpenSettings(files);
  } catch (const BasicError&) {
    files.CloseFile(kSettingsFileNumber);
    throw;
  }
  files.CloseFile(kSettingsFileNumber);
  return settings;
}

}  // namespace supl
