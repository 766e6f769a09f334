/*
 * Checks how backslash paths of a program's drive are mapped onto a host directory, and how that
 * directory is chosen and made ready before use. The fixture gives each of its tests a temporary
 * root with QUILM/MKT1 in it and a DataRoot on top; tests move through the drive and compare the
 * host paths that come back. The preparation tests first arrange a state on disk, such as existing
 * settings, a held lock or missing write permission, then call PrepareDataRoot and look at the
 * files left behind. Ticker names, which become file names, are checked apart from any directory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/base/Errors.h"
#include "console/files/DataLock.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/files/SettingsRecord.h"
#include "tests/TempDirectory.h"
#include "tests/Unprivileged.h"

namespace supl {
namespace {
namespace fs = std::filesystem;

using supl::testing::MakeTempDirectory;

std::string Contents(const fs::path& path) { return supl::testing::FileContents(path); }

// Gives 0 when the change succeeds, so an expected error that does not come shows up as a
// mismatch.
int ErrorOfChange(DataRoot& drive, std::string_view path) {
  try {
    drive.changeDirectory(path);
  } catch (const BasicError& error) {
    return error.code();
  }
  return 0;
}

// root_ must stay declared before drive_, because members are initialised in that order and drive_
// is built from root_. Both exist before SetUp runs, so the DataRoot is constructed while the root
// is still empty.
class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(root_ / "QUILM" / "MKT1"); }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_ = MakeTempDirectory("data-root");
  DataRoot drive_{root_};
};

TEST_F(DataRootTest, DrivePathsMapBelowTheRoot) {
  EXPECT_EQ(drive_.currentDirectory(), "\\");
  EXPECT_EQ(drive_.currentPath(), root_);
  drive_.changeDirectory("\\QUILM");
  drive_.changeDirectory("MKT1");
  EXPECT_EQ(drive_.currentDirectory(), "\\QUILM\\MKT1");
  EXPECT_EQ(drive_.currentPath(), root_ / "QUILM" / "MKT1");
  EXPECT_EQ(drive_.fileInCurrentDirectory("AB"), root_ / "QUILM" / "MKT1" / "AB");
  drive_.changeDirectory("..");
  EXPECT_EQ(drive_.currentDirectory(), "\\QUILM");
  drive_.changeDirectory("\\");
  EXPECT_EQ(drive_.currentPath(), root_);
}

TEST_F(DataRootTest, NoPathLeavesTheRoot) {
  // Starting two levels down gives the relative paths something to climb. A step up at the root
  // stays at the root, and both kinds of slash separate names.
  drive_.changeDirectory("\\QUILM\\MKT1");
  for (const char* path :
       {"..\\..\\..\\..", "\\..\\..", "../../../..", "\\QUILM\\..\\..\\..\\", ".\\..\\.\\..\\..", "//"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(drive_.resolveDirectory(path), root_);
  }
  // Two steps up reach the root, the third is dropped, and the remaining name is added below it.
  // The result need not exist: resolving only computes the path.
  EXPECT_EQ(drive_.resolveDirectory("..\\..\\..\\etc"), root_ / "etc");
  EXPECT_EQ(drive_.fileInCurrentDirectory("../../../../etc/passwd"), root_ / "etc" / "passwd");
  EXPECT_EQ(drive_.fileInCurrentDirectory("/etc/passwd"), root_ / "etc" / "passwd");
  drive_.changeDirectory("..\\..\\..\\..");
  EXPECT_EQ(drive_.currentDirectory(), "\\");
}

TEST_F(DataRootTest, ChangeDirectoryErrors) {
  std::ofstream(root_ / "QUILM" / "SETIT") << "1";
  // A missing name gives path not found wherever it stands. A plain file gives an access error as
  // the last name, but path not found when another name follows it.
  EXPECT_EQ(ErrorOfChange(drive_, "\\NOWHERE"), kErrPathNotFound);
  EXPECT_EQ(ErrorOfChange(drive_, "\\NOWHERE\\MKT1"), kErrPathNotFound);
  EXPECT_EQ(ErrorOfChange(drive_, "\\QUILM\\SETIT"), kErrPathFileAccess);
  EXPECT_EQ(ErrorOfChange(drive_, "\\QUILM\\SETIT\\SUB"), kErrPathNotFound);
  EXPECT_EQ(drive_.currentDirectory(), "\\");  // A failed change leaves the directory as it was.
}

TEST_F(DataRootTest, ExistingNamesAreFoundWhateverTheirCase) {
  // The lookup adopts the spelling found on disk, so the current directory reads back in that
  // spelling and not as it was asked for. The test needs a file system that tells case apart,
  // since abc and ABC later exist side by side.
  fs::rename(root_ / "QUILM", root_ / "quilm");
  fs::rename(root_ / "quilm" / "MKT1", root_ / "quilm" / "Mkt1");
  drive_.changeDirectory("\\QUILM\\MKT1");
  EXPECT_EQ(drive_.currentPath(), root_ / "quilm" / "Mkt1");
  EXPECT_EQ(drive_.currentDirectory(), "\\quilm\\Mkt1");

  std::ofstream(root_ / "quilm" / "Mkt1" / "abc") << "x";
  EXPECT_EQ(drive_.fileInCurrentDirectory("ABC"), root_ / "quilm" / "Mkt1" / "abc");
  EXPECT_EQ(drive_.fileInCurrentDirectory("NEW"), root_ / "quilm" / "Mkt1" / "NEW");
  std::ofstream(root_ / "quilm" / "Mkt1" / "ABC") << "y";  // The exact name wins.
  EXPECT_EQ(drive_.fileInCurrentDirectory("ABC"), root_ / "quilm" / "Mkt1" / "ABC");
}

// Sets an environment variable (or removes it) for one test and restores it afterwards.
class ScopedEnvironment {
 public:
  // The old value is copied before setenv can overwrite the storage getenv points to. Only the
  // pointer to the name is kept, so the name must outlive the object, as a literal does. An empty
  // old_ means the variable was not set, and the destructor then removes it.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ChooseDataRoot, OptionThenEnvironmentThenXdgThenHome) {
  ScopedEnvironment root("SUPLPROG_ROOT", "/srv/supl");
  ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
  ScopedEnvironment home("HOME", "/home/u");
  EXPECT_EQ(ChooseDataRoot("/opt/data"), fs::path("/opt/data"));
  EXPECT_EQ(ChooseDataRoot(""), fs::path("/srv/supl"));
  {
    // An empty variable counts as unset, and a relative XDG path is passed over in favour of HOME.
    // The nested objects are destroyed in reverse order, so each puts back what it found: first
    // "relative", then "/xdg".
    ScopedEnvironment empty("SUPLPROG_ROOT", "");
    EXPECT_EQ(ChooseDataRoot(""), fs::path("/xdg/suplprog"));
    ScopedEnvironment relative("XDG_DATA_HOME", "relative");
    EXPECT_EQ(ChooseDataRoot(""), fs::path("/home/u/.local/share/suplprog"));
    ScopedEnvironment noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ChooseDataRoot(""), fs::path("/home/u/.local/share/suplprog"));
  }
}

TEST(PrepareDataRoot, NewInstallationGetsDirectoriesAndSettings) {
  const fs::path root = MakeTempDirectory("data-root") / "new" / "root";
  PrepareDataRoot(root);
  EXPECT_TRUE(fs::is_directory(root / "QUILM" / "MKT1"));
  std::string expected(128, ' ');
  expected[0] = '1';
  expected[3] = '\0';
  expected[4] = '\0';
  EXPECT_EQ(Contents(root / "QUILM" / "SETIT"), expected);

  // Read back as the stock timer reads it: graphics "1", printer selection 0.
  DataRoot drive(root);
  drive.changeDirectory("\\QUILM");
  RecordFiles files(drive);
  files.OpenRecordFile(1, "SETIT");
  // The widths place the fields at offsets 0, 1, 2, 3 and 6. Field 3 therefore begins with the two
  // zero bytes expected above, which is why it decodes to 0.
  files.DefineFields(1, {1, 1, 1, 3, 3});
  files.ReadRecord(1, 1);
  EXPECT_EQ(files.Field(1, 0), "1");
  EXPECT_EQ(DecodeInt16(files.Field(1, 3)), 0);
  files.CloseAll();
  fs::remove_all(root.parent_path().parent_path());
}

TEST_F(DataRootTest, ExistingSettingsAreNeverWritten) {
  std::ofstream(root_ / "QUILM" / "SETIT") << "0";
  PrepareDataRoot(root_);
  EXPECT_EQ(Contents(root_ / "QUILM" / "SETIT"), "0");

  fs::remove(root_ / "QUILM" / "SETIT");
  // With both names in lower case, a search for the exact spelling would find nothing and create a
  // second QUILM beside the first.
  fs::rename(root_ / "QUILM", root_ / "quilm");
  std::ofstream(root_ / "quilm" / "setit") << "0";
  PrepareDataRoot(root_);
  EXPECT_FALSE(fs::exists(root_ / "QUILM"));
  EXPECT_FALSE(fs::exists(root_ / "quilm" / "SETIT"));
  EXPECT_EQ(Contents(root_ / "quilm" / "setit"), "0");
}

TEST_F(DataRootTest, AStartKilledWhileWritingTheSettingsLeavesNoHalfFile) {
  // The file-size limit stops the process by its signal at the first byte written: a kill at the
  // worst moment.
  const pid_t child = fork();
  if (child == 0) {
    // If the signal were inherited as ignored, the write would merely fail and the child would
    // live on. The limit and the signal setting apply to the child alone.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit nothing{0, 0};
    setrlimit(RLIMIT_FSIZE, &nothing);
    PrepareDataRoot(root_);
    // Reached only if nothing was written; the normal exit status then fails the signal check in
    // the parent. _exit also keeps the child from running the test program's exit handlers.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  EXPECT_FALSE(fs::exists(root_ / "QUILM" / "SETIT"));
  PrepareDataRoot(root_);  // the next start writes it whole
  EXPECT_EQ(Contents(root_ / "QUILM" / "SETIT").size(), 128u);
}

// The settings of a new installation are written under the change lock, as every change of the
// files is: while another program holds it the start waits and writes nothing, and it writes them
// once the lock is free; a start that cannot have the lock within the wait writes nothing at all.
TEST_F(DataRootTest, NewSettingsWaitForAnotherProgramsChange) {
  using namespace std::chrono_literals;
  const fs::path settings = root_ / "QUILM" / "SETIT";
  std::optional<DataLock> held = DataLock::take(root_);
  ASSERT_TRUE(held);
  // The start needs a thread of its own, as it blocks on the lock this thread holds. The lock must
  // be released before get(), which waits for the thread and rethrows any error from it.
  std::future<void> start = std::async(std::launch::async, [this] { PrepareDataRoot(root_); });
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(fs::exists(settings));
  held.reset();
  start.get();
  EXPECT_EQ(Contents(settings).size(), 128u);

  fs::remove(settings);
  held = DataLock::take(root_);
  try {
    PrepareDataRoot(root_);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("in use by another program"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(fs::exists(settings));
  held.reset();

  // A directory in place of the lock file makes taking the lock fail at once, a different path
  // from the wait running out, and again no settings may appear.
  fs::remove(root_ / "QUILM" / "LOCK");
  fs::create_directory(root_ / "QUILM" / "LOCK");
  EXPECT_THROW(PrepareDataRoot(root_), std::runtime_error);
  EXPECT_FALSE(fs::exists(settings));
}

TEST_F(DataRootTest, ASettingsLinkThatLeadsNowhereIsNeverFollowed) {
  const fs::path outside = MakeTempDirectory("outside");
  // The link's target does not exist, so an existence test that follows links says the settings
  // are missing, and an ordinary creating open would then make the file outside the root.
  fs::create_symlink(outside / "SETIT", root_ / "QUILM" / "SETIT");
  PrepareDataRoot(root_);
  drive_.changeDirectory("\\QUILM");
  RecordFiles files(drive_);
  const SettingsRecord settings = ReadSettingsRecord(files);
  EXPECT_FALSE(settings.graphicsPresent);
  EXPECT_EQ(settings.printerSelection, 0);
  EXPECT_FALSE(fs::exists(outside / "SETIT"));
  fs::remove_all(outside);
}

TEST_F(DataRootTest, AReadOnlyRootStarts) {
  std::ofstream(root_ / "QUILM" / "MKT1" / "TKRLIST") << "ABC  ";
  for (bool withSettings : {true, false}) {
    SCOPED_TRACE(withSettings ? "with SETIT" : "without SETIT");
    // SETIT must go while the directories are still writable; in the second round this removes the
    // file left by the first.
    fs::remove(root_ / "QUILM" / "SETIT");
    if (withSettings) PrepareDataRoot(root_);
    for (const fs::path& directory : {root_, root_ / "QUILM", root_ / "QUILM" / "MKT1"}) {
      fs::permissions(directory, fs::perms::owner_all, fs::perm_options::remove);
      fs::permissions(directory,
                      fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write & ~fs::perms::others_write);
    }
    // The superuser is not held back by permission bits, so the check has to run without privilege
    // to mean anything. Errors are turned into a bool inside it, since only that result is tested.
    EXPECT_TRUE(supl::testing::HoldsWithoutPrivilege([this] {
      try {
        PrepareDataRoot(root_);
      } catch (const std::runtime_error&) {
        return false;
      }
      // A stock entered is the first write, and it fails with the program's own error.
      DataRoot drive(root_);
      drive.changeDirectory("\\QUILM\\MKT1");
      RecordFiles files(drive);
      try {
        files.OpenRecordFile(1, "NEW");
      } catch (const BasicError& error) {
        return error.code() == kErrPathFileAccess;
      }
      return false;
    }));
    EXPECT_EQ(fs::exists(root_ / "QUILM" / "SETIT"), withSettings);
    // Write permission has to return before the next round removes SETIT and before TearDown
    // deletes the tree.
    for (const fs::path& directory : {root_, root_ / "QUILM", root_ / "QUILM" / "MKT1"}) {
      fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
    }
  }
}

TEST_F(DataRootTest, UnusableRootIsReportedWithItsPathAndReason) {
  std::ofstream(root_ / "file") << "x";
  // One path lies below a plain file and the other is the file itself, so neither can become a
  // directory.
  for (const fs::path& bad : {root_ / "file" / "sub", root_ / "file"}) {
    SCOPED_TRACE(bad.string());
    try {
      PrepareDataRoot(bad);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(bad.string()), std::string::npos) << message;
      EXPECT_NE(message.find("directory"), std::string::npos) << message;
    }
  }
}

TEST(TickerFileName, EscapesWhatCouldLeaveTheDirectoryOrActAsAPattern) {
  // Escapes are a percent sign and two upper-case hex digits: a slash is 0x2F and becomes %2F. The
  // percent sign is escaped too, so a ticker typed as A%2F cannot share a name with A/. Letters
  // are raised to upper case, trailing blanks are dropped but inner ones kept as %20, and a dot is
  // escaped only in first place, so ".." becomes "%2E.". The last ticker is built with a length
  // because a literal would end at its zero byte.
  const struct {
    std::string ticker;
    std::string name;
  } cases[] = {
      {"ABC", "ABC"},
      {"brk.b", "BRK.B"},
      {"A/B", "A%2FB"},
      {"A\\B", "A%5CB"},
      {"A*", "A%2A"},
      {"AB?", "AB%3F"},
      {"A%", "A%25"},
      {"C:", "C%3A"},
      {"A B", "A%20B"},
      {"AB   ", "AB"},
      {"\x01"
       "A",
       "%01A"},
      {"A\xE9", "A%E9"},
      {"A\x7F", "A%7F"},
      {"..", "%2E."},
      {".A", "%2EA"},
      {"A..", "A.."},
      {std::string("A\0B", 3), "A%00B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TickerFileName(c.ticker), c.name) << c.ticker;
  }
}

}  // namespace
}  // namespace supl
