#include "console/files/DataRoot.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "console/base/Errors.h"
#include "console/files/DataLock.h"
#include "console/files/RecordFile.h"

namespace supl {
namespace fs = std::filesystem;

namespace {

// Both slashes separate directories, as on the drive the files come from; a name can therefore never carry
// a separator into a Linux path.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> SplitDrivePath(std::string_view drivePath) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : drivePath) {
    if (IsSeparator(c)) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

bool EntryExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The spelling on disk of an entry of a directory: the exact name when it exists, otherwise the
// first (in name order, so the choice is stable) entry that differs only in case, otherwise the
// name as given.
std::string EntryName(const fs::path& directory, const std::string& name) {
  if (EntryExists(directory / name)) return name;
  std::error_code ec;
  std::string found;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = std::move(candidate);
    }
  }
  return found.empty() ? name : found;
}

fs::path LinuxPath(const fs::path& root, const std::vector<std::string>& parts) {
  fs::path path = root;
  for (const std::string& part : parts) path /= part;
  return path;
}

std::string DrivePath(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += "\\" + part;
  return path.empty() ? "\\" : path;
}

// The directories and name of a drive path, each in its spelling on disk (the name as given
// when its lookup is exact). ".." never climbs above the root, so no drive path leaves it.
std::vector<std::string> ResolveParts(const fs::path& root, std::string_view current, std::string_view drivePath,
                                      NameLookup nameLookup = NameLookup::AnyCase) {
  const bool absolute = !drivePath.empty() && IsSeparator(drivePath.front());
  std::vector<std::string> parts = absolute ? std::vector<std::string>{} : SplitDrivePath(current);
  const std::vector<std::string> given = SplitDrivePath(drivePath);
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& part = given[i];
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    const bool exact = nameLookup == NameLookup::Exact && i + 1 == given.size();
    parts.push_back(exact ? part : EntryName(LinuxPath(root, parts), part));
  }
  return parts;
}

[[noreturn]] void RefuseDataRoot(const std::string& what, const fs::path& directory, const std::string& reason) {
  throw std::runtime_error(what + " " + directory.string() + ": " + reason);
}

// An installed tree may be read-only: nothing is written until a stock is entered or a report is
// printed to a file, and the write that fails then shows the program's own message.
void MakeDataDirectory(const fs::path& directory) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) RefuseDataRoot("cannot create the data directory", directory, ec.message());
  if (!fs::is_directory(directory, ec)) {
    RefuseDataRoot("cannot use the data directory", directory, "it is not a directory");
  }
  if (::access(directory.c_str(), X_OK) != 0) {
    RefuseDataRoot("cannot use the data directory", directory, std::strerror(errno));
  }
}

bool IsReadOnlyError(int error) { return error == EROFS || error == EACCES || error == EPERM; }

// Writes the whole file and makes it lasting; false with errno set when it could not.
bool WriteWholeFile(int fd, const std::string& bytes) {
  errno = ENOSPC;  // What a short write of a regular file means.
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  const int writeError = errno;
  if (::close(fd) != 0 && written) return false;
  errno = writeError;
  return written;
}

// Gives a complete file its name, never in place of an entry of that name (not even a link that
// leads nowhere). True when the name now stands for the file or for what was there before.
bool LinkIntoPlace(const fs::path& complete, const fs::path& name) {
  if (::renameat2(AT_FDCWD, complete.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return true;
  // File systems without RENAME_NOREPLACE: a hard link, which never replaces either.
  if (errno != EINVAL) return false;
  return ::link(complete.c_str(), name.c_str()) == 0 || errno == EEXIST;
}

void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Record 1 of SETIT for a new installation: graphics present ("1"), printer selection 0 in bytes
// 3-4, every other byte of the record a blank.
std::string NewInstallationSettings() {
  std::string record(RecordFiles::kDefaultRecordLength, ' ');
  record[0] = '1';
  record.replace(3, 2, EncodeInt16(0));
  return record;
}

// Written whole under another name first and only then given its own, so that an interruption
// leaves either no SETIT or a complete one: a half-written SETIT would pass for real settings for
// ever. A SETIT that appears meanwhile is never replaced. A read-only root is started without one.
void WriteNewSettings(const fs::path& path) {
  std::string working = (path.parent_path() / ".SETIT-XXXXXX").string();
  const int fd = ::mkostemp(working.data(), O_CLOEXEC);
  if (fd < 0) {
    if (IsReadOnlyError(errno)) return;
    RefuseDataRoot("cannot create the settings file", path, std::strerror(errno));
  }
  ::fchmod(fd, 0644);
  const bool placed = WriteWholeFile(fd, NewInstallationSettings()) && LinkIntoPlace(working, path);
  const int error = errno;
  ::unlink(working.c_str());
  if (!placed) RefuseDataRoot("cannot write the settings file", path, std::strerror(error));
  SyncDirectory(path.parent_path());
}

// The change lock for writing the settings of a new installation, so that two programs started
// at once on a new data root (or a program and an import) write them once. Empty for a QUILM that
// this user may not write, where no settings can be written either. A start that cannot have the
// lock within the wait writes nothing and says so: started without its settings, the program would
// read an empty SETIT as the installation's for ever after.
std::optional<DataLock> LockForNewSettings(const DataRoot& drive, const fs::path& settings) {
  std::optional<DataLock> lock;
  try {
    lock = DataLock::take(drive.root());
  } catch (const BasicError&) {
    const fs::path quilm = settings.parent_path();
    if (::access(quilm.c_str(), W_OK) != 0 && IsReadOnlyError(errno)) return std::nullopt;
    RefuseDataRoot("cannot lock the data directory", quilm / "LOCK",
                   "it is not a plain file inside the data directory");
  }
  if (!lock) {
    RefuseDataRoot("cannot write the settings file", settings,
                   "the files are in use by another program; try again in a moment");
  }
  return lock;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<fs::path> HomeDirectory() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
  }
  if (home.empty()) return std::nullopt;
  return home;
}

}  // namespace

DataRoot::DataRoot(fs::path root) : root_(fs::absolute(root)) {}

fs::path DataRoot::currentPath() const { return LinuxPath(root_, SplitDrivePath(current_)); }

bool DataRoot::holdsCanonical(const fs::path& path) const {
  std::error_code ec;
  const fs::path root = fs::canonical(root_, ec);
  if (ec) return false;
  const fs::path inside = path.lexically_relative(root);
  return !inside.empty() && *inside.begin() != "..";
}

bool DataRoot::holds(int fd) const {
  // A device linked into the root (/dev/full, a printer) is no file of anybody's.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) return true;
  std::error_code ec;
  const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return !ec && holdsCanonical(opened);
}

bool DataRoot::holdsEntry(const fs::path& path) const {
  std::error_code ec;
  // A directory that does not exist is left for the operation itself to report.
  const fs::path directory = fs::weakly_canonical(path.parent_path(), ec);
  return !ec && holdsCanonical(directory);
}

void DataRoot::changeDirectory(std::string_view drivePath) {
  const std::vector<std::string> parts = ResolveParts(root_, current_, drivePath);
  const fs::path path = LinuxPath(root_, parts);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec == std::errc::permission_denied) RaiseError(kErrPathFileAccess);
  if (ec || !fs::exists(status)) RaiseError(kErrPathNotFound);
  if (!fs::is_directory(status) || ::access(path.c_str(), X_OK) != 0) {
    RaiseError(kErrPathFileAccess);
  }
  current_ = DrivePath(parts);
}

fs::path DataRoot::resolveDirectory(std::string_view drivePath) const {
  return LinuxPath(root_, ResolveParts(root_, current_, drivePath));
}

fs::path DataRoot::fileInCurrentDirectory(std::string_view name, NameLookup lookup) const {
  return LinuxPath(root_, ResolveParts(root_, current_, name, lookup));
}

fs::path ChooseDataRoot(const std::string& rootOption) {
  if (!rootOption.empty()) return rootOption;
  if (std::string root = Environment("SUPLPROG_ROOT"); !root.empty()) return root;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
  if (fs::path data = Environment("XDG_DATA_HOME"); data.is_absolute()) return data / "suplprog";
  const std::optional<fs::path> home = HomeDirectory();
  if (!home) {
    throw std::runtime_error("cannot find the home directory for the data; give the data directory with --root DIR");
  }
  return *home / ".local" / "share" / "suplprog";
}

fs::path WithHomeExpanded(const std::string& path) {
  if (!path.starts_with("~/")) return path;
  const std::optional<fs::path> home = HomeDirectory();
  return home ? *home / path.substr(2) : fs::path(path);
}

void PrepareDataRoot(const fs::path& root) {
  const DataRoot drive(root);
  for (const char* directory : {"\\", "\\QUILM", "\\QUILM\\MKT1"}) {
    MakeDataDirectory(drive.resolveDirectory(directory));
  }
  const fs::path settings = drive.resolveDirectory("\\QUILM\\SETIT");
  // An installation that has its settings takes no lock to start.
  if (EntryExists(settings)) return;
  const std::optional<DataLock> lock = LockForNewSettings(drive, settings);
  // Another program that started at the same moment may have written them meanwhile.
  if (lock && !EntryExists(settings)) WriteNewSettings(settings);
}

std::string TickerFileName(std::string_view ticker) {
  // Trailing blanks are not part of a ticker (the list stores it blank-padded).
  while (!ticker.empty() && ticker.back() == ' ') ticker.remove_suffix(1);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (char c : ticker) {
    const auto byte = static_cast<unsigned char>(c);
    // A leading "." is escaped too, so that no ticker can name "." or ".." or a hidden file.
    const bool escaped =
        byte <= 0x20 || byte >= 0x7F || std::strchr("/\\*?%:", c) != nullptr || (name.empty() && c == '.');
    if (escaped) {
      name += '%';
      name += kHex[byte >> 4];
      name += kHex[byte & 0x0F];
    } else {
      name += AsciiUpper(c);
    }
  }
  return name;
}

}  // namespace supl
