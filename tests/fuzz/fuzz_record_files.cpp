// The readers of every record file over damaged files: the ticker list, a price file, the entry
// state files and SETIT are the input's bytes (truncated records, NaN and infinite singles,
// negative counters, free slots, 0x00 and blank records come up by themselves), first read through
// the file layer and then by one of the programs that read them, over the input's keys. A file
// error is the program's to report; nothing else may go wrong.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/base/Errors.h"
#include "console/files/SettingsRecord.h"
#include "STKSTUDY/StockFiles.h"
#include "tests/harness/HarnessSession.h"
#include "tests/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using supl::testing::HarnessSession;

const fs::path& Root() {
  static const fs::path root = supl::testing::MakeTempDirectory("suplprog-fuzz-files");
  return root;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The stock timer's key sequences into each program that reads the files, up to the point where
// the input's own keys take over.
constexpr const char* kProgramKeys[] = {
    "34AAA\r",   // view
    "35 ",       // summary report
    "38",        // ticker list
    "311",       // weekly entry
    "312AAA\r",  // entry of many weeks
    "32AAA\r",   // change or delete
    "33AAA\r",   // split adjustment
    "36AAA\r",   // chart
    "37AAA\r",   // erasure
};

void ReadThroughFileLayer(HarnessSession& program) {
  supl::RecordFiles& files = program.files;
  program.dataRoot.changeDirectory("\\QUILM");
  supl::ReadSettingsRecord(files);
  program.dataRoot.changeDirectory("\\QUILM\\MKT1");
  supl::stock::ReadTickerList(files);
  supl::stock::IsTickerListed(files, "AAA");
  const long weeks = supl::stock::WeekCount(files, "AAA");
  supl::stock::ReadWeeks(files, "AAA");
  supl::stock::ReadWeek(files, "AAA", weeks);
  supl::stock::ReadWeek(files, "AAA", weeks + 1);
  supl::stock::HighestPrice(files, "AAA");
  supl::stock::ReadCounter(files);
  supl::stock::ReadEntryDate(files);
  supl::stock::ReadSavedStock(files);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::error_code ignored;
  fs::remove_all(Root() / "QUILM", ignored);
  supl::PrepareDataRoot(Root());
  const fs::path mkt1 = Root() / "QUILM" / "MKT1";
  for (const char* name : {"TKRLIST", "AAA", "COUNTER", "CDD", "SAVESTK"}) {
    WriteBytes(mkt1 / name, input.ConsumeRandomLengthString(4096));
  }
  WriteBytes(Root() / "QUILM" / "SETIT", input.ConsumeRandomLengthString(512));
  const char* program = kProgramKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kProgramKeys) - 1)];

  HarnessSession session(Root());
  try {
    ReadThroughFileLayer(session);
  } catch (const supl::BasicError&) {
    // A damaged file may be refused with a file error; the programs report those.
  }
  session.files.CloseAll();
  session.dataRoot.changeDirectory("\\QUILM");
  session.type(program);
  const std::string keys = input.ConsumeRemainingBytesAsString();
  for (std::size_t i = 0; i + 1 < keys.size(); i += 2) {
    // A byte pair: an ordinary key, or an extended key when the first byte is 0.
    session.terminal.add(keys[i] == '\0' ? supl::ExtendedKey(static_cast<unsigned char>(keys[i + 1]))
                                         : supl::Key(1, keys[i + 1]));
  }
  session.run();
  return 0;
}
