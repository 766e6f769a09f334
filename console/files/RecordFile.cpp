#include "console/files/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "console/base/Errors.h"

namespace supl {
namespace fs = std::filesystem;

void RaiseOsError(int error, int missingCode) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      RaiseError(missingCode);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file-size limit, met as a full disk is
      RaiseError(kErrDiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case ELOOP:  // a link where none may be followed
      RaiseError(kErrPathFileAccess);
    case ENAMETOOLONG:
      RaiseError(kErrBadFileName);
    case EXDEV:
      RaiseError(kErrRenameAcrossDisks);
    default:
      RaiseError(kErrDeviceIo);
  }
}

namespace {

// Codes of program faults the system itself never provokes.
constexpr int kErrFieldOverflow = 50;
constexpr int kErrBadFileNumber = 52;
constexpr int kErrFileAlreadyOpen = 55;

// The system never has more than 4 files open; numbers 1 to 15 are accepted.
constexpr int kHighestFileNumber = 15;
constexpr int kLongestRecord = 32767;

// An empty name or one with a NUL byte (which the kernel would silently cut) names no file.
void CheckName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) RaiseError(kErrBadFileName);
}

// Names are never patterns here; a file cannot be created or renamed under a wildcard name.
void CheckNoWildcard(std::string_view name) {
  if (name.find_first_of("*?") != std::string_view::npos) RaiseError(kErrBadFileName);
}

bool IsDirectory(const struct stat& status) { return S_ISDIR(status.st_mode); }

// Error 53 when there is no file of that path (a directory is not a file).
void CheckFileExists(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) RaiseOsError(errno, kErrFileNotFound);
  if (IsDirectory(status)) RaiseError(kErrFileNotFound);
}

void SyncDescriptor(int fd) {
  if (::fsync(fd) != 0) RaiseOsError(errno, kErrDeviceIo);
}

void SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) RaiseOsError(errno, kErrFileNotFound);
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // Some file systems sync no directory.
  const int error = errno;
  ::close(fd);
  if (!synced) RaiseOsError(error, kErrDeviceIo);
}

// A rename that refuses to replace an existing file, even one that appears after the check.
void RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno == EEXIST) RaiseError(kErrFileAlreadyExists);
  // File systems without RENAME_NOREPLACE: the caller has already checked the new name.
  if (errno == EINVAL && ::rename(from.c_str(), to.c_str()) == 0) return;
  RaiseOsError(errno, kErrPathNotFound);
}

// Opens nothing but a regular file, and without waiting: a FIFO in place of a file would hold the
// program for ever, and a device would swallow the records written to it or invent those read.
// Anything else is refused as a file the program may not use (error 75).
int OpenRegular(const fs::path& path, int flags, mode_t mode = 0) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return fd;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
  ::close(fd);
  errno = EACCES;
  return -1;
}

// Opens a file for reading and writing, creating it empty when missing. O_EXCL creates no file
// through a symbolic link, so a link that leads nowhere is refused rather than followed.
int OpenForWriting(const fs::path& path, bool& created) {
  created = false;
  int fd = OpenRegular(path, O_RDWR);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = OpenRegular(path, O_RDWR | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {
    created = true;
    return fd;
  }
  if (errno != EEXIST) return fd;
  fd = OpenRegular(path, O_RDWR);                 // made meanwhile by another program
  if (fd < 0 && errno == ENOENT) errno = EACCES;  // a link that leads nowhere
  return fd;
}

// Opens a file for reading only. A missing one is left behind empty where that can be done inside
// the root; where not (a read-only root, a link that leads nowhere) it reads as empty all the same.
int OpenForReading(const DataRoot& root, const fs::path& path) {
  int fd = OpenRegular(path, O_RDONLY);
  if (fd >= 0 || errno != ENOENT) return fd;
  const int created = OpenRegular(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (created >= 0) {
    const bool inside = root.holds(created);
    ::close(created);
    if (!inside) ::unlink(path.c_str());
    fd = OpenRegular(path, O_RDONLY);
    if (fd >= 0 || errno != ENOENT) return fd;
  }
  // An empty file that nothing can write.
  return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

}  // namespace

std::string EncodeInt16(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<char>(bits & 0xFFu), static_cast<char>(bits >> 8)};
}

std::string EncodeSingle(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  std::string bytes(4, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
  }
  return bytes;
}

namespace {

// The unsigned little-endian number of the first `count` bytes; error 5 when there are fewer.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t count) {
  if (bytes.size() < count) RaiseError(kErrIllegalFunctionCall);
  std::uint32_t bits = 0;
  for (std::size_t i = count; i-- > 0;) {
    bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return bits;
}

}  // namespace

std::int16_t DecodeInt16(std::string_view bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(LittleEndian(bytes, 2)));
}

float DecodeSingle(std::string_view bytes) { return std::bit_cast<float>(LittleEndian(bytes, 4)); }

struct RecordFiles::OpenFile {
  struct Field {
    std::size_t offset;
    std::size_t width;
  };

  int fd = -1;
  std::size_t recordLength = 0;
  std::string buffer;
  std::vector<Field> fields;
  long current = 0;

  // The byte offset of record n; error 63 for a record before the first or beyond any file.
  off_t offsetOf(long recordNumber) const {
    const auto length = static_cast<long long>(recordLength);
    if (recordNumber < 1 || recordNumber > std::numeric_limits<off_t>::max() / length) {
      RaiseError(kErrBadRecordNumber);
    }
    return static_cast<off_t>((recordNumber - 1) * length);
  }

  const Field& field(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) {
      RaiseError(kErrIllegalFunctionCall);
    }
    return fields[static_cast<std::size_t>(index)];
  }
};

RecordFiles::RecordFiles(DataRoot& root) : root_(root) {}

RecordFiles::~RecordFiles() {
  for (auto& entry : files_) ::close(entry.second->fd);
}

RecordFiles::OpenFile& RecordFiles::open(int fileNumber) {
  auto it = files_.find(fileNumber);
  if (it == files_.end()) RaiseError(kErrBadFileNumber);
  return *it->second;
}

const RecordFiles::OpenFile& RecordFiles::open(int fileNumber) const {
  auto it = files_.find(fileNumber);
  if (it == files_.end()) RaiseError(kErrBadFileNumber);
  return *it->second;
}

void RecordFiles::OpenRecordFile(int fileNumber, std::string_view name, int recordLength, FileAccess access,
                                 NameLookup lookup) {
  if (fileNumber < 1 || fileNumber > kHighestFileNumber) RaiseError(kErrBadFileNumber);
  if (files_.contains(fileNumber)) RaiseError(kErrFileAlreadyOpen);
  if (recordLength < 1 || recordLength > kLongestRecord) RaiseError(kErrIllegalFunctionCall);
  CheckName(name);
  CheckNoWildcard(name);
  const fs::path path = root_.fileInCurrentDirectory(name, lookup);
  bool created = false;
  const int fd = access == FileAccess::ReadOnly ? OpenForReading(root_, path) : OpenForWriting(path, created);
  if (fd < 0) RaiseOsError(errno, kErrPathNotFound);
  // No file is written that lies outside the root, whatever links lead there.
  if (access == FileAccess::ReadWrite && !root_.holds(fd)) {
    ::close(fd);
    if (created) ::unlink(path.c_str());
    RaiseError(kErrPathFileAccess);
  }
  auto file = std::make_unique<OpenFile>();
  file->fd = fd;
  file->recordLength = static_cast<std::size_t>(recordLength);
  // A fresh buffer is blanks, like a field that was assigned an empty text.
  file->buffer.assign(file->recordLength, ' ');
  files_.emplace(fileNumber, std::move(file));
}

void RecordFiles::DefineFields(int fileNumber, std::vector<int> widths) {
  OpenFile& file = open(fileNumber);
  std::vector<OpenFile::Field> fields;
  std::size_t offset = 0;
  for (int width : widths) {
    if (width < 0) RaiseError(kErrIllegalFunctionCall);
    const auto size = static_cast<std::size_t>(width);
    if (offset + size > file.recordLength) RaiseError(kErrFieldOverflow);
    fields.push_back({offset, size});
    offset += size;
  }
  file.fields = std::move(fields);
}

void RecordFiles::SetField(int fileNumber, int field, std::string_view text) {
  OpenFile& file = open(fileNumber);
  const OpenFile::Field& where = file.field(field);
  const std::string_view kept = text.substr(0, where.width);
  file.buffer.replace(where.offset, where.width, kept);
  file.buffer.insert(where.offset + kept.size(), where.width - kept.size(), ' ');
}

std::string RecordFiles::Field(int fileNumber, int field) const {
  const OpenFile& file = open(fileNumber);
  const OpenFile::Field& where = file.field(field);
  return file.buffer.substr(where.offset, where.width);
}

namespace {

// Fills the bytes from the offset on; those past the end of the file keep what they hold.
void ReadAllAt(int fd, std::string& bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) RaiseOsError(errno, kErrDeviceIo);
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
}

void WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) RaiseOsError(errno, kErrDeviceIo);
    if (count == 0) RaiseError(kErrDiskFull);
    done += static_cast<std::size_t>(count);
  }
}

}  // namespace

void RecordFiles::ReadRecord(int fileNumber, long recordNumber) {
  OpenFile& file = open(fileNumber);
  const off_t offset = file.offsetOf(recordNumber);
  // The bytes beyond the end of the file read as zero bytes.
  std::string record(file.recordLength, '\0');
  ReadAllAt(file.fd, record, offset);
  file.buffer = std::move(record);
  file.current = recordNumber;
}

void RecordFiles::ReadNextRecord(int fileNumber) { ReadRecord(fileNumber, open(fileNumber).current + 1); }

std::string RecordFiles::ReadWholeFile(int fileNumber) {
  const OpenFile& file = open(fileNumber);
  // As many bytes as the length says, read as records are: what is missing reads as zero bytes.
  std::string bytes(static_cast<std::size_t>(FileLength(fileNumber)), '\0');
  ReadAllAt(file.fd, bytes, 0);
  return bytes;
}

void RecordFiles::writeAt(int fileNumber, long recordNumber, std::string_view bytes) {
  OpenFile& file = open(fileNumber);
  const off_t offset = file.offsetOf(recordNumber);
  const long lengthBefore = FileLength(fileNumber);
  try {
    WriteAllAt(file.fd, bytes, offset);
  } catch (...) {
    // A full disk or a size limit can stop a record part way past the old end, and the length
    // would then count a record of cut-off bytes (a week whose price is half written): the file
    // keeps the length it had. A device has no length, and nothing to keep.
    if (offset + static_cast<off_t>(bytes.size()) > lengthBefore) (void)!::ftruncate(file.fd, lengthBefore);
    throw;
  }
}

void RecordFiles::WriteRecord(int fileNumber, long recordNumber) {
  OpenFile& file = open(fileNumber);
  writeAt(fileNumber, recordNumber, file.buffer);
  file.current = recordNumber;
}

void RecordFiles::WriteRecords(int fileNumber, long firstRecord, std::string_view records) {
  OpenFile& file = open(fileNumber);
  if (records.size() % file.recordLength != 0) RaiseError(kErrIllegalFunctionCall);
  const auto count = static_cast<long>(records.size() / file.recordLength);
  if (count == 0) return;
  writeAt(fileNumber, firstRecord, records);
  file.current = firstRecord + count - 1;
}

long RecordFiles::FileLength(int fileNumber) const {
  struct stat status {};
  if (::fstat(open(fileNumber).fd, &status) != 0) RaiseOsError(errno, kErrDeviceIo);
  return static_cast<long>(status.st_size);
}

long RecordFiles::CurrentRecord(int fileNumber) const { return open(fileNumber).current; }

// Closing a number that is not open is no error, so a program can always close what it uses.
void RecordFiles::CloseFile(int fileNumber) {
  auto it = files_.find(fileNumber);
  if (it == files_.end()) return;
  const int fd = it->second->fd;
  files_.erase(it);
  if (::close(fd) != 0 && errno != EINTR) RaiseOsError(errno, kErrDeviceIo);
}

void RecordFiles::CloseAll() {
  int firstError = 0;
  for (auto& entry : files_) {
    if (::close(entry.second->fd) != 0 && errno != EINTR && firstError == 0) firstError = errno;
  }
  files_.clear();
  if (firstError != 0) RaiseOsError(firstError, kErrDeviceIo);
}

void RecordFiles::Sync(int fileNumber) { SyncDescriptor(open(fileNumber).fd); }

void RecordFiles::DeleteFiles(std::string_view name, NameLookup lookup) {
  CheckName(name);
  const fs::path path = root_.fileInCurrentDirectory(name, lookup);
  CheckFileExists(path);
  checkInsideRoot(path);
  if (::unlink(path.c_str()) != 0) RaiseOsError(errno, kErrFileNotFound);
}

std::pair<fs::path, fs::path> RecordFiles::checkedPathPair(std::string_view from, std::string_view to,
                                                           NameLookup fromLookup) const {
  for (std::string_view name : {from, to}) {
    CheckName(name);
    CheckNoWildcard(name);
  }
  std::pair<fs::path, fs::path> paths{root_.fileInCurrentDirectory(from, fromLookup), root_.fileInCurrentDirectory(to)};
  checkInsideRoot(paths.first);
  checkInsideRoot(paths.second);
  return paths;
}

// A name is deleted or renamed as a file is written: never in a directory outside the root that a
// link leads to.
void RecordFiles::checkInsideRoot(const fs::path& path) const {
  if (!root_.holdsEntry(path)) RaiseError(kErrPathFileAccess);
}

void RecordFiles::RenameFile(std::string_view oldName, std::string_view newName) {
  const auto [from, to] = checkedPathPair(oldName, newName, NameLookup::AnyCase);
  struct stat status {};
  if (::lstat(from.c_str(), &status) != 0) RaiseOsError(errno, kErrFileNotFound);
  if (::lstat(to.c_str(), &status) == 0) RaiseError(kErrFileAlreadyExists);
  RenameNoReplace(from, to);
}

void RecordFiles::ReplaceFile(std::string_view replacement, std::string_view name) {
  const auto [from, to] = checkedPathPair(replacement, name, NameLookup::Exact);
  CheckFileExists(from);
  // The new content reaches the disk before the rename can make it the file of that name, and
  // the rename itself is made lasting by syncing the directory.
  SyncPath(from, O_RDONLY);
  if (::rename(from.c_str(), to.c_str()) != 0) RaiseOsError(errno, kErrPathNotFound);
  SyncPath(to.parent_path(), O_RDONLY | O_DIRECTORY);
}

bool RecordFiles::FileExists(std::string_view name, NameLookup lookup) const {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  struct stat status {};
  return ::lstat(root_.fileInCurrentDirectory(name, lookup).c_str(), &status) == 0 && !IsDirectory(status);
}

}  // namespace supl
