#include "console/files/DataLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "console/base/Deadline.h"
#include "console/base/Errors.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"

namespace supl {

namespace {

// No stock timer file lives in QUILM, and none of the product's names there (SETIT, KALVMAN,
// MKT1) is spelt like these.
const char* LockPath(DataLockKind kind) {
  return kind == DataLockKind::Changes ? "\\QUILM\\LOCK" : "\\QUILM\\ENTRYLOCK";
}

constexpr std::chrono::milliseconds kRetrySlice{20};

// The lock file, made empty when missing. It is never a link (nothing is made or locked through
// one) and never anything but a regular file, opened so that a FIFO cannot block the open.
int OpenLockFile(const DataRoot& drive, DataLockKind kind) {
  const std::filesystem::path path = drive.resolveDirectory(LockPath(kind));
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0644);
  // A lock file that this user may only read locks all the same.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0) RaiseOsError(errno, kErrPathNotFound);
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // A QUILM that leads out of the data root through a link holds no lock file of ours either.
  if (!regular || !drive.holds(fd)) {
    ::close(fd);
    RaiseError(kErrPathFileAccess);
  }
  return fd;
}

bool TryLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    const int error = errno;
    ::close(fd);
    RaiseOsError(error, kErrPathNotFound);
  }
}

}  // namespace

std::optional<DataLock> DataLock::take(const std::filesystem::path& root, DataLockKind kind,
                                       std::chrono::milliseconds wait) {
  const int fd = OpenLockFile(DataRoot(root), kind);
  const Deadline deadline(wait);
  while (!TryLock(fd)) {
    if (deadline.passed()) {
      ::close(fd);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(deadline.sliceMs(kRetrySlice)));
  }
  return DataLock(fd);
}

DataLock::DataLock(DataLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataLock& DataLock::operator=(DataLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the only descriptor of the open file releases its lock.
DataLock::~DataLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace supl
