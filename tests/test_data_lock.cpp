#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "console/base/Errors.h"
#include "console/files/DataLock.h"
#include "tests/ErrorOf.h"
#include "tests/TempDirectory.h"

namespace supl {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using supl::testing::ErrorOf;

class DataLockTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(root_ / "QUILM" / "MKT1"); }
  void TearDown() override { fs::remove_all(root_); }

  std::optional<DataLock> take(DataLockKind kind = DataLockKind::Changes, std::chrono::milliseconds wait = 50ms) {
    return DataLock::take(root_, kind, wait);
  }

  fs::path root_ = supl::testing::MakeTempDirectory("data-lock");
};

// flock locks belong to the open file, so a second take in the same program waits like another
// program's does.
TEST_F(DataLockTest, IsExclusiveUntilReleasedAndEachKindIsItsOwn) {
  std::optional<DataLock> held = take();
  ASSERT_TRUE(held);
  EXPECT_FALSE(take());
  EXPECT_TRUE(take(DataLockKind::EntryRun));
  held.reset();
  EXPECT_TRUE(take());
  EXPECT_TRUE(fs::is_regular_file(root_ / "QUILM" / "LOCK"));
  EXPECT_TRUE(fs::is_regular_file(root_ / "QUILM" / "ENTRYLOCK"));
}

// The lock another program holds is taken as soon as it lets go within the wait, and also when
// that program ends without letting go.
TEST_F(DataLockTest, WaitsForAnotherProgramAndOutlivesNoneOfThem) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::optional<DataLock> held = DataLock::take(root_);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::usleep(300'000);
    ::_exit(held ? 0 : 1);  // the lock goes with the program
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_FALSE(take(DataLockKind::Changes, 10ms));
  EXPECT_TRUE(take(DataLockKind::Changes, 5s));
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Nothing but a regular file of QUILM is locked: a link is not followed (and makes nothing at its
// end), a FIFO does not block the open.
TEST_F(DataLockTest, RefusesLockFilesThatAreNotPlainFiles) {
  const fs::path lock = root_ / "QUILM" / "LOCK";
  const fs::path outside = root_ / "outside";
  fs::create_symlink(outside, lock);
  EXPECT_EQ(ErrorOf([&] { take(); }), kErrPathFileAccess);
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
  fs::remove(lock);
  ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
  EXPECT_EQ(ErrorOf([&] { take(); }), kErrPathFileAccess);
  fs::remove(lock);
  fs::create_directory(lock);
  EXPECT_EQ(ErrorOf([&] { take(); }), kErrPathFileAccess);
  fs::remove_all(root_ / "QUILM");
  EXPECT_EQ(ErrorOf([&] { take(); }), kErrPathNotFound);
}

}  // namespace
}  // namespace supl
