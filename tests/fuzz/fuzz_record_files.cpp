// The readers and the changes of every record file over damaged files: the ticker list, a price
// file, the entry state files and SETIT are the input's bytes (truncated records, NaN and infinite
// singles, negative counters, free slots, 0x00 and blank records come up by themselves), or stand
// as something else: a FIFO, a directory, a link out of the data root, a link that leads nowhere.
// So may the leftover working files, the lock files and MKT1 itself. The files are first read
// through the file layer and then by one of the programs that read or change them, over the
// input's keys. A file error is the program's to report; nothing else may go wrong, and nothing
// outside the data root is ever written, made or removed.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "console/base/Errors.h"
#include "console/files/SettingsRecord.h"
#include "STKSTUDY/StockFiles.h"
#include "tests/harness/HarnessSession.h"
#include "tests/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using supl::testing::HarnessSession;

// A temporary directory that goes when the fuzzer ends (one that stops at a finding keeps it).
struct TemporaryDirectory {
  explicit TemporaryDirectory(const char* prefix) : path(supl::testing::MakeTempDirectory(prefix)) {}
  ~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

const fs::path& Root() {
  static const TemporaryDirectory root("suplprog-fuzz-files");
  return root.path;
}

// Where the links out of the data root lead.
const fs::path& Outside() {
  static const TemporaryDirectory outside("suplprog-fuzz-outside");
  return outside.path;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The stock timer's key sequences into each program that reads or changes the files: up to the
// point where the input's own keys take over, or through to a change of the files.
constexpr const char* kProgramKeys[] = {
    "34AAA\r",                  // view
    "35 ",                      // summary report
    "38",                       // ticker list
    "311",                      // weekly entry
    "312AAA\r",                 // entry of many weeks
    "32AAA\r",                  // change or delete
    "33AAA\r",                  // split adjustment
    "36AAA\r",                  // chart
    "37AAA\r",                  // erasure
    "30BBB\r",                  // a ticker added
    "311030891\r7\r",           // a week of the weekly entry stored
    "312AAA\r030891\r7\r3",     // a week of the entry of many weeks stored
    "32AAA\r11\r030891\r7\rn",  // week 1 changed
    "32AAA\r21\r",              // week 1 deleted
    "33AAA\r12\r1\r\r",         // a 2-for-1 split
    "33AAA\r29.5\r1\r\r",       // a distribution
};

// What stands in a file's place: mostly the input's bytes, else one of the kinds of entry that no
// program makes there.
enum class Entry { Bytes, Fifo, Directory, LinkOut, LinkToNowhere, Missing };

Entry ChooseEntry(FuzzedDataProvider& input) {
  const auto choice = input.ConsumeIntegral<std::uint8_t>();
  return choice < 200 ? Entry::Bytes : static_cast<Entry>(1 + choice % 5);
}

// Places the entry; a link out leads to a file of that name outside, which holds the bytes.
void Place(const fs::path& path, Entry entry, const std::string& bytes) {
  const fs::path outside = Outside() / path.filename();
  switch (entry) {
    case Entry::Bytes:
      WriteBytes(path, bytes);
      break;
    case Entry::Fifo:
      ::mkfifo(path.c_str(), 0644);
      break;
    case Entry::Directory:
      fs::create_directory(path);
      break;
    case Entry::LinkOut:
      WriteBytes(outside, bytes);
      fs::create_symlink(outside, path);
      break;
    case Entry::LinkToNowhere:
      fs::create_symlink(outside.string() + "-missing", path);
      break;
    case Entry::Missing:
      break;
  }
}

// Every entry outside the data root with its kind and bytes (a link with where it leads).
std::map<std::string, std::string> OutsideEntries() {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(Outside())) {
    const fs::file_status status = entry.symlink_status();
    std::string& seen = entries[fs::relative(entry.path(), Outside()).string()];
    if (fs::is_symlink(status)) {
      seen = "link " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      seen = "file " + supl::testing::FileContents(entry.path());
    } else {
      seen = "other";
    }
  }
  return entries;
}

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
  for (const auto& entry : fs::directory_iterator(Outside())) fs::remove_all(entry.path());
  supl::PrepareDataRoot(Root());
  const fs::path quilm = Root() / "QUILM";
  fs::path mkt1 = quilm / "MKT1";
  // MKT1 itself may lead out of the data root: then every file of the stock timer lies outside.
  if (input.ConsumeIntegral<std::uint8_t>() >= 240) {
    fs::remove(mkt1);
    fs::create_directory(Outside() / "MKT1");
    fs::create_symlink(Outside() / "MKT1", mkt1);
    mkt1 = Outside() / "MKT1";
  }
  for (const char* name : {"TKRLIST", "AAA", "COUNTER", "CDD", "SAVESTK", "TEMPORARY", "TEMPFILE"}) {
    const Entry entry = ChooseEntry(input);
    Place(mkt1 / name, entry, input.ConsumeRandomLengthString(4096));
  }
  for (const char* name : {"SETIT", "LOCK", "ENTRYLOCK"}) {
    fs::remove(quilm / name);
    const Entry entry = ChooseEntry(input);
    Place(quilm / name, entry, input.ConsumeRandomLengthString(512));
  }
  const std::map<std::string, std::string> outsideBefore = OutsideEntries();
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
  session.files.CloseAll();
  if (OutsideEntries() != outsideBefore) {
    std::fputs("an entry outside the data root was written, made or removed\n", stderr);
    std::abort();
  }
  return 0;
}
