#pragma once
// A data root of its own per test for the subcommands: run a command line with its standard input,
// read what it wrote and the bytes of the stock timer's files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "SUPLPROG/Commands.h"
#include "tests/SessionFixture.h"
#include "tests/TempDirectory.h"

namespace supl::testing {

class CommandFixture : public ::testing::Test {
 protected:
  struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
  };

  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The command and its arguments; --root names the test's data root.
  Outcome run(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin() + 1, {"--root", root().string()});
    CommandIo io{{}, [input] { return input; }, clock_, {}, {}};
    const int status = RunSubcommand(arguments, io);
    return {status, io.out, io.err};
  }

  // An input file of the test, by its name.
  std::string input(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = dir_ / "in" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path root() const { return dir_ / "root"; }
  std::filesystem::path mkt1() const { return root() / "QUILM" / "MKT1"; }
  std::string contents(const std::string& name) const { return FileContents(mkt1() / name); }
  // A file of MKT1, in a data root made as the program makes it at its first start.
  void put(const std::string& name, const std::string& bytes) const {
    PrepareDataRoot(root());
    std::ofstream(mkt1() / name, std::ios::binary) << bytes;
  }
  // Every file of the data root with its bytes, but for the lock file that every change leaves.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(root())) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
      if (entry.is_regular_file() && entry.path().filename() != "LOCK") {
        files[entry.path().string()] = FileContents(entry.path());
      }
    }
    return files;
  }

  // One week as a price file stores it.
  static std::string Week(const std::string& date, float price) { return date + EncodeSingle(price) + "   "; }
  static std::string Weeks(const std::vector<std::pair<std::string, float>>& weeks) {
    std::string bytes;
    for (const auto& [date, price] : weeks) bytes += Week(date, price);
    return bytes;
  }
  static std::string Listed(const std::vector<std::string>& tickers) {
    std::string bytes;
    for (const std::string& ticker : tickers) bytes += (ticker + "     ").substr(0, 5);
    return bytes;
  }

  std::filesystem::path dir_ = MakeTempDirectory("commands");
  FixedClock clock_;
};

}  // namespace supl::testing
