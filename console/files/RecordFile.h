#pragma once
// Binary files of fixed-length records, read and written one record at a time through a record
// buffer divided into fields, or whole; the 2- and 4-byte number encodings; deleting and renaming
// by name.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/files/DataRoot.h"

namespace supl {

std::string EncodeInt16(std::int16_t value);
std::string EncodeSingle(float value);
// Error 5 when the text is shorter than 2 or 4 bytes.
std::int16_t DecodeInt16(std::string_view bytes);
float DecodeSingle(std::string_view bytes);

// Raises the error code of a failed file-system call from its errno. `missingCode` is what a
// missing entry means to the operation (a missing directory when opening, a missing file when
// deleting).
[[noreturn]] void RaiseOsError(int error, int missingCode);

// A file only read is opened for reading, so that a file the user made read-only still reads.
enum class FileAccess { ReadWrite, ReadOnly };

class RecordFiles {
 public:
  static constexpr int kDefaultRecordLength = 128;

  explicit RecordFiles(DataRoot& root);
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  DataRoot& root() { return root_; }

  // Opens (creating it empty when missing) a file of the current directory under a file number.
  // Error 75 for a file to be written that lies outside the root or is a link that leads nowhere.
  // A file opened read-only that is missing and cannot be made inside the root reads as empty.
  void OpenRecordFile(int fileNumber, std::string_view name, int recordLength = kDefaultRecordLength,
                      FileAccess access = FileAccess::ReadWrite, NameLookup lookup = NameLookup::AnyCase);
  // Maps the record buffer, from byte 0, into consecutive fields of these widths.
  void DefineFields(int fileNumber, std::vector<int> widths);
  // Fields are numbered from 0 in the order they were defined.
  void SetField(int fileNumber, int field, std::string_view text);
  std::string Field(int fileNumber, int field) const;
  void ReadRecord(int fileNumber, long recordNumber);
  void ReadNextRecord(int fileNumber);
  void WriteRecord(int fileNumber, long recordNumber);
  // The whole file in one read: its bytes up to the length it has (a device has none). The record
  // buffer and the current record stay as they were.
  std::string ReadWholeFile(int fileNumber);
  // Writes consecutive records (the bytes a whole number of records) in one write from record n
  // on; the current record becomes the last of them. The buffer stays as it was.
  void WriteRecords(int fileNumber, long firstRecord, std::string_view records);
  long FileLength(int fileNumber) const;
  long CurrentRecord(int fileNumber) const;
  void CloseFile(int fileNumber);
  void CloseAll();
  // Make sure what was written is on the disk (before a rename replaces another file with it).
  void Sync(int fileNumber);

  // Deletes exactly the one named file of the current directory (never a pattern). Error 53 when
  // there is none.
  void DeleteFiles(std::string_view name, NameLookup lookup = NameLookup::AnyCase);
  // Within the current directory. Error 53 when the old name does not exist, 58 when the new one
  // does.
  void RenameFile(std::string_view oldName, std::string_view newName);
  // Replaces the named file by another in one step (rename over it): either stays complete. The
  // replacement is a working file of the program's own, named exactly.
  void ReplaceFile(std::string_view replacement, std::string_view name);
  bool FileExists(std::string_view name, NameLookup lookup = NameLookup::AnyCase) const;
  void ChangeDirectory(std::string_view drivePath) { root_.changeDirectory(drivePath); }

 private:
  struct OpenFile;
  OpenFile& open(int fileNumber);
  // The paths of two names of the current directory, both checked as file names (no pattern).
  std::pair<std::filesystem::path, std::filesystem::path> checkedPathPair(std::string_view from, std::string_view to,
                                                                          NameLookup fromLookup) const;
  // Error 75 for a name in a directory outside the root.
  void checkInsideRoot(const std::filesystem::path& path) const;
  const OpenFile& open(int fileNumber) const;
  // Writes the bytes from record n on; a write that fails leaves the file the length it had.
  void writeAt(int fileNumber, long recordNumber, std::string_view bytes);

  DataRoot& root_;
  std::map<int, std::unique_ptr<OpenFile>> files_;
};

}  // namespace supl
