/*
 * Prepares stock timer files for a scripted session and can lock a directory against writing
 * through the Linux immutable flag. ImmutableDirectory records what it has locked, so release()
 * undoes exactly that.
 */
#include "tests/StockEntryFixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/base/Cp437.h"

namespace supl::testing {

namespace {

bool SetImmutable(const std::filesystem::path& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The current flags are read first because the set call replaces the whole word; only the
  // immutable bit may change.
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

ImmutableDirectory::ImmutableDirectory(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> paths{directory};
  for (const auto& entry : std::filesystem::directory_iterator(directory)) paths.push_back(entry.path());
  for (const auto& path : paths) {
    if (!SetImmutable(path, true)) {
      // One failure unlocks the paths already done and empties made_, so applied() never reports a
      // half-locked directory.
      release();
      return;
    }
    made_.push_back(path);
  }
}

void ImmutableDirectory::release() {
  for (const auto& path : made_) SetImmutable(path, false);
  made_.clear();
}

StockEntrySession::StockEntrySession() { useStockTimer(); }

void StockEntrySession::tickerList(std::initializer_list<std::string> tickers) const {
  std::string bytes;
  for (const std::string& ticker : tickers) bytes += stock::PaddedTicker(ticker);
  writeFile(mkt1("TKRLIST"), bytes);
}

std::string StockEntrySession::rowDuringLastWait(int r) const {
  // Needs at least one recorded wait, since back() on an empty list is undefined.
  std::string bytes = terminal.screensAtWaits.back().rowText(r);
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(bytes);
}

}  // namespace supl::testing
