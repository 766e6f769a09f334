#pragma once
// The exclusive advisory locks (flock) on the data directory. Every program that changes the
// stock timer's files, this one or another started beside it, takes the change lock for the
// change alone, so two changes never interleave; readers take none (every rewrite replaces its
// file in one step). The entry programs hold a second lock for the whole of their run, so that
// two of them never share the entry state files. A lock is released when its DataLock is
// destroyed, and by the system when the program ends, however it ends.
#include <chrono>
#include <filesystem>
#include <optional>

namespace supl {

enum class DataLockKind {
  Changes,   // QUILM/LOCK: held for one change of the files
  EntryRun,  // QUILM/ENTRYLOCK: held while an entry program runs
};

class DataLock {
 public:
  // How long a change waits for another program's change to end before it gives up.
  static constexpr std::chrono::milliseconds kChangeWait{3000};

  // Takes the lock on the data root (the directory that holds QUILM), waiting at most `wait` for
  // the program that holds it. Empty when it is still held then. Needs no terminal and no
  // session. Raises the file error codes (BasicError) when the lock file cannot be opened or
  // made: 76 when QUILM is missing, 75 when it may not be written or the lock file is a link, a
  // directory, a FIFO or a device (none of them is opened so that it could block).
  static std::optional<DataLock> take(const std::filesystem::path& root, DataLockKind kind = DataLockKind::Changes,
                                      std::chrono::milliseconds wait = kChangeWait);

  DataLock(DataLock&& other) noexcept;
  DataLock& operator=(DataLock&& other) noexcept;
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;
  ~DataLock();

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace supl
