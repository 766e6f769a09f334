#pragma once
// A drive of its own per test, with \QUILM\MKT1 current as whenever a stock program runs, the
// record files over it, and the bytes of its files at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "tests/TempDirectory.h"

namespace supl::testing {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

class Mkt1Fixture : public ::testing::Test {
 protected:
  void SetUp() override { drive_.changeDirectory("\\QUILM\\MKT1"); }
  void TearDown() override {
    files_.CloseAll();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path mkt1() const { return dir_ / "QUILM" / "MKT1"; }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(mkt1() / name, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) const { return FileContents(mkt1() / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(mkt1() / name); }
  // The names in MKT1, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(mkt1())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::filesystem::path dir_ = MakeDrive();
  DataRoot drive_{dir_};
  RecordFiles files_{drive_};

 private:
  static std::filesystem::path MakeDrive() {
    const std::filesystem::path drive = MakeTempDirectory("mkt1");
    std::filesystem::create_directories(drive / "QUILM" / "MKT1");
    return drive;
  }
};

}  // namespace supl::testing
