// SIGKILL in the middle of the operations that rewrite files: a week's deletion, the roll-off of
// the oldest week by the 105th, a ticker's erasure, a split or distribution adjustment and the
// first start. A child process runs the
// operation (the whole program over a key script, or the data root's preparation) and kills
// itself just before its n-th file-changing system call; the parent then finds every file as it
// was before the operation or as the operation leaves it, never a week lost, never a list emptied.
// Each trial draws its operation's files and its kill point at random from a fixed seed.
//   HARNESS_KILL_POINTS (default 200), HARNESS_SEED (1)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "console/files/SettingsRecord.h"
#include "STKSTUDY/StockFiles.h"
#include "tests/harness/HarnessSession.h"
#include "tests/harness/KillSwitch.h"
#include "tests/harness/PreparedStocks.h"
#include "tests/StockEntryFixture.h"
#include "tests/TempDirectory.h"

namespace supl::testing {
namespace {

namespace fs = std::filesystem;

// Every regular file under the root by its path from there, and every directory.
struct Snapshot {
  std::map<std::string, std::string> files;
  std::set<std::string> directories;
};

Snapshot TakeSnapshot(const fs::path& root) {
  Snapshot snapshot;
  if (!fs::exists(root)) return snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      snapshot.directories.insert(name);
    } else {
      snapshot.files[name] = FileContents(entry.path());
    }
  }
  return snapshot;
}

// The working files of the rewrites hold nothing anyone needs; the next rewrite removes them.
bool IsWorkingFile(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  return file == stock::kWeeksWorkFile || file == stock::kTickerListWorkFile || file.rfind(".SETIT-", 0) == 0;
}

// The list and the settings must be whole; any other file that is empty reads as one that is
// missing (no weeks, no entry position), and opening a missing one creates it empty.
bool EmptyReadsAsMissing(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  return file != stock::kTickerListFile && file != kSettingsFile;
}

std::optional<std::string> Find(const std::map<std::string, std::string>& files, const std::string& name) {
  const auto found = files.find(name);
  if (found == files.end() || (found->second.empty() && EmptyReadsAsMissing(name))) return std::nullopt;
  return found->second;
}

// One operation over a prepared root: the files before it, and what the child runs.
struct Operation {
  std::string name;
  std::function<void(const fs::path& root)> prepare;
  std::function<void(const fs::path& root)> run;
};

// The program from a cold start over the keys.
void RunProgram(const fs::path& root, const std::function<void(HarnessSession&)>& keys) {
  HarnessSession program(root);
  keys(program);
  program.terminal.addIdle();  // the 2 seconds of a notice
  program.run();
}

Operation WeekDeletion(std::mt19937& random) {
  const int weeks = std::uniform_int_distribution<int>(1, 104)(random);
  const int deleted = std::uniform_int_distribution<int>(1, weeks)(random);
  return {"deletion of week " + std::to_string(deleted) + " of " + std::to_string(weeks),
          [=](const fs::path& root) {
            PrepareStocks(root, {{"AAA", weeks}, {"BBB", 3}});
          },
          [=](const fs::path& root) {
            RunProgram(root, [&](HarnessSession& p) {
              p.type("32");
              p.answer("AAA");
              p.type("2");
              p.answer(std::to_string(deleted));
            });
          }};
}

Operation RollOff(std::mt19937& random) {
  const bool weekly = std::uniform_int_distribution<int>(0, 1)(random) == 1;
  return {std::string("roll-off by the 105th week, ") + (weekly ? "weekly entry" : "entry of many weeks"),
          [](const fs::path& root) {
            PrepareStocks(root, {{"AAA", 104}});
          },
          [=](const fs::path& root) {
            RunProgram(root, [&](HarnessSession& p) {
              p.type(weekly ? "311" : "312");
              if (!weekly) p.answer("AAA");
              p.answer("12/31/92");
              p.answer("120");
              if (!weekly) p.type("3");
            });
          }};
}

Operation Erasure(std::mt19937& random) {
  const int count = std::uniform_int_distribution<int>(1, 4)(random);
  const int erased = std::uniform_int_distribution<int>(0, count - 1)(random);
  const std::vector<std::string> names{"AAA", "BBB", "CCC", "DDD"};
  std::vector<std::pair<std::string, int>> stocks;
  for (int i = 0; i < count; ++i) stocks.emplace_back(names[i], 5 + i);
  return {"erasure of ticker " + std::to_string(erased + 1) + " of " + std::to_string(count),
          [=](const fs::path& root) { PrepareStocks(root, stocks); },
          [=](const fs::path& root) {
            RunProgram(root, [&](HarnessSession& p) {
              p.type("37");
              p.answer(names[erased]);
            });
          }};
}

Operation Adjustment(std::mt19937& random) {
  const int weeks = std::uniform_int_distribution<int>(1, 104)(random);
  const bool split = std::uniform_int_distribution<int>(0, 1)(random) == 1;
  return {std::string(split ? "split" : "distribution") + " of " + std::to_string(weeks) + " weeks",
          [=](const fs::path& root) {
            PrepareStocks(root, {{"AAA", weeks}, {"BBB", 3}});
          },
          [=](const fs::path& root) {
            RunProgram(root, [&](HarnessSession& p) {
              p.type("33");
              p.answer("AAA");
              p.type(split ? "1" : "2");
              p.answer(split ? "2" : "10");
              p.answer(split ? "1" : "0.5");
              p.answer("");  // THE FILE HAS BEEN CHANGED - PRESS ENTER
            });
          }};
}

Operation FirstStart(std::mt19937&) {
  return {"first start", [](const fs::path&) {}, [](const fs::path& root) { PrepareDataRoot(root); }};
}

// Runs the operation in a child armed to die before call n (0: never); its exit status.
int RunInChild(const Operation& operation, const fs::path& root, long n, long* calls) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ArmKillSwitch(n);
    try {
      operation.run(root);
    } catch (...) {
      ::_exit(3);
    }
    const long counted = CountedFileCalls();
    ArmKillSwitch(0);
    (void)!::write(pipeEnds[1], &counted, sizeof counted);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (calls != nullptr && ::read(pipeEnds[0], calls, sizeof *calls) != sizeof *calls) *calls = -1;
  ::close(pipeEnds[0]);
  return status;
}

class KillPointsHarness : public ::testing::Test {
 protected:
  KillPointsHarness() : work_(MakeTempDirectory("suplprog-kill-points")), root_(work_ / "root") {}
  ~KillPointsHarness() override {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  void freshRoot(const Operation& operation) {
    fs::remove_all(root_);
    operation.prepare(root_);
  }

  // Every file as before or as after; the directories those two know.
  void checkBeforeOrAfter(const std::string& trial, const Snapshot& before, const Snapshot& after) {
    const Snapshot now = TakeSnapshot(root_);
    std::set<std::string> names;
    for (const Snapshot* s : {&before, &after, &now}) {
      for (const auto& [name, bytes] : s->files) names.insert(name);
    }
    for (const std::string& name : names) {
      if (IsWorkingFile(name)) continue;
      const auto found = Find(now.files, name);
      EXPECT_TRUE(found == Find(before.files, name) || found == Find(after.files, name))
          << trial << ": " << name << " is neither as before nor as after ("
          << (found ? std::to_string(found->size()) + " bytes" : "missing") << ")";
    }
    for (const std::string& directory : now.directories) {
      EXPECT_TRUE(before.directories.count(directory) != 0 || after.directories.count(directory) != 0)
          << trial << ": directory " << directory;
    }
  }

  fs::path work_;
  fs::path root_;
};

TEST_F(KillPointsHarness, EveryFileAsBeforeOrAsAfterWhereverTheProcessDies) {
  const long trials = EnvironmentNumber("HARNESS_KILL_POINTS", 200);
  const auto seed = static_cast<unsigned>(EnvironmentNumber("HARNESS_SEED", 1));
  std::mt19937 random(seed);
  const std::vector<std::function<Operation(std::mt19937&)>> kinds{WeekDeletion, RollOff, Erasure, Adjustment,
                                                                   FirstStart};
  std::map<std::string, long> killsByKind;
  long killed = 0;
  for (long trial = 0; trial < trials && !HasFailure(); ++trial) {
    const Operation operation = kinds[trial % kinds.size()](random);
    freshRoot(operation);
    const Snapshot before = TakeSnapshot(root_);
    long calls = 0;
    ASSERT_EQ(RunInChild(operation, root_, 0, &calls), 0) << operation.name << " failed uninterrupted";
    ASSERT_GT(calls, 0) << operation.name;
    const Snapshot after = TakeSnapshot(root_);
    ASSERT_NE(after.files, before.files) << operation.name << " changed nothing";

    freshRoot(operation);
    const long killAt = std::uniform_int_distribution<long>(1, calls)(random);
    const std::string name = operation.name + ", killed before file call " + std::to_string(killAt) + " of " +
                             std::to_string(calls) + " (trial " + std::to_string(trial) + ")";
    const int status = RunInChild(operation, root_, killAt, nullptr);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << name << ": status " << status;
    ++killed;
    ++killsByKind[operation.name.substr(0, operation.name.find(' '))];
    checkBeforeOrAfter(name, before, after);
  }
  std::printf("kill points: %ld processes killed (seed %u):", killed, seed);
  for (const auto& [kind, kills] : killsByKind) std::printf(" %s %ld,", kind.c_str(), kills);
  std::printf("\n");
}

}  // namespace
}  // namespace supl::testing
