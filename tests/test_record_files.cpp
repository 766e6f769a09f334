/*
 * Tests the byte encoding of numbers and the record file operations, looking at results both
 * through files_ and directly in the host directories behind the backslash names. The usual path
 * is OpenRecordFile with a file number and record length, DefineFields to divide the record
 * buffer, SetField to fill it and WriteRecord to store it; ReadRecord fills the same buffer from
 * the file. Failures come back as error codes that ErrorOf takes from the call, and several tests
 * then check that the refused call left the files as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "console/base/Errors.h"
#include "console/files/DataRoot.h"
#include "console/files/RecordFile.h"
#include "console/files/SettingsRecord.h"
#include "tests/ErrorOf.h"
#include "tests/FileSizeLimit.h"
#include "tests/Mkt1Fixture.h"
#include "tests/Unprivileged.h"

namespace supl {
namespace {
namespace fs = std::filesystem;
using supl::testing::Bytes;
using supl::testing::ErrorOf;

class RecordFilesTest : public supl::testing::Mkt1Fixture {
 protected:
  // Counting the entries shows that no second or leftover file exists, which checks of single
  // names would miss.
  std::size_t entryCount() const { return names().size(); }
};

TEST(NumberEncodings, AreLittleEndianBytesOfTheValue) {
  // 300 is 1 * 256 + 44, hex 012C, and the low byte 2C comes first. Negative numbers are two's
  // complement, so -32768 is hex 8000 and gives 00 80.
  EXPECT_EQ(EncodeInt16(300), Bytes({0x2C, 0x01}));
  EXPECT_EQ(EncodeInt16(-1), Bytes({0xFF, 0xFF}));
  EXPECT_EQ(EncodeInt16(-32768), Bytes({0x00, 0x80}));
  // 12.5 is 1.5625 * 2^3, the IEEE single hex 41480000, stored from its lowest byte up.
  EXPECT_EQ(EncodeSingle(12.5f), Bytes({0x00, 0x00, 0x48, 0x41}));
  EXPECT_EQ(EncodeSingle(-0.1f), Bytes({0xCD, 0xCC, 0xCC, 0xBD}));
  for (int value : {0, 1, 300, -1, 32767, -32768}) {
    const auto number = static_cast<std::int16_t>(value);
    EXPECT_EQ(DecodeInt16(EncodeInt16(number)), number);
  }
  // The last two values lie near the ends of the range: just under the largest single, and the
  // smallest denormal, which would come back as 0 if denormals were flushed.
  for (float value : {0.0f, 12.5f, -0.1f, 3.4e38f, 1e-45f}) {
    EXPECT_EQ(DecodeSingle(EncodeSingle(value)), value);
  }
}

TEST(NumberEncodings, DecodeTakesTheFirstBytesOfAWiderField) {
  // SetField pads on the right, so a number in a field that is too wide stands at its front and
  // the blanks (hex 20) behind it must not count.
  EXPECT_EQ(DecodeInt16(Bytes({0x03, 0x00, 0x20})), 3);
  EXPECT_EQ(DecodeSingle(Bytes({0x00, 0x00, 0x48, 0x41, 0x20, 0x20, 0x20})), 12.5f);
  EXPECT_EQ(DecodeInt16(std::string(2, '\0')), 0);
  const float zero = DecodeSingle(std::string(4, '\0'));
  EXPECT_EQ(zero, 0.0f);
  // -0.0f also compares equal to 0.0f, so only the sign bit shows that four zero bytes decode to
  // positive zero.
  EXPECT_FALSE(std::signbit(zero));
}

TEST(NumberEncodings, ShortTextIsIllegalFunctionCall) {
  // An integer needs two bytes and a single four; anything shorter raises the error instead of
  // being filled up with zeros.
  EXPECT_EQ(ErrorOf([] { DecodeInt16("A"); }), kErrIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([] { DecodeInt16(""); }), kErrIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([] { DecodeSingle("ABC"); }), kErrIllegalFunctionCall);
}

TEST_F(RecordFilesTest, FieldsArePaddedWithBlanksAndCut) {
  files_.OpenRecordFile(1, "TKRLIST", 10);
  files_.DefineFields(1, {5, 5});
  files_.SetField(1, 0, "AB");
  files_.SetField(1, 1, "ABCDEFG");
  EXPECT_EQ(files_.Field(1, 0), "AB   ");
  EXPECT_EQ(files_.Field(1, 1), "ABCDE");
  // An empty value still overwrites the whole field, so nothing of the earlier "AB" stays in it.
  files_.SetField(1, 0, "");
  EXPECT_EQ(files_.Field(1, 0), "     ");
  EXPECT_EQ(files_.Field(1, 1), "ABCDE");  // A neighbouring field is untouched.
}

TEST_F(RecordFilesTest, WrittenRecordIsTheExactBytesOfItsFields) {
  files_.OpenRecordFile(1, "AB", 15);
  files_.DefineFields(1, {8, 4, 3});
  files_.SetField(1, 0, "01/02/93");
  files_.SetField(1, 1, EncodeSingle(12.5f));
  files_.SetField(1, 2, "");
  files_.WriteRecord(1, 1);
  files_.CloseFile(1);
  // The 8, 4 and 3 bytes of the fields follow each other with no header, separator or line end,
  // and the empty field is stored as blanks.
  EXPECT_EQ(contents("AB"), "01/02/93" + Bytes({0x00, 0x00, 0x48, 0x41}) + "   ");
}

TEST_F(RecordFilesTest, OpeningAMissingFileCreatesItEmpty) {
  EXPECT_FALSE(files_.FileExists("COUNTER"));
  files_.OpenRecordFile(1, "COUNTER", 3);
  EXPECT_EQ(files_.FileLength(1), 0);
  // Record 0 means that no record has been read or written yet; real records count from 1.
  EXPECT_EQ(files_.CurrentRecord(1), 0);
  EXPECT_TRUE(files_.FileExists("COUNTER"));
  EXPECT_TRUE(fs::is_regular_file(mkt1() / "COUNTER"));
}

TEST_F(RecordFilesTest, ReadingPastTheEndGivesZeroBytes) {
  put("AB", std::string(15, 'a') + std::string(15, 'b'));
  files_.OpenRecordFile(1, "AB", 15);
  files_.DefineFields(1, {15});
  // The file holds two records of 15 bytes, so record 3 would start at offset 30, exactly at the
  // end. This is no error: the buffer is zeroed, so the a's and b's of real records cannot show
  // through, and the position still moves to 3.
  files_.ReadRecord(1, 3);
  EXPECT_EQ(files_.Field(1, 0), std::string(15, '\0'));
  EXPECT_EQ(files_.CurrentRecord(1), 3);
  files_.ReadRecord(1, 2);
  EXPECT_EQ(files_.Field(1, 0), std::string(15, 'b'));

  put("PART", "0123456789");  // Record 1 of 15 bytes is only partly in the file.
  files_.OpenRecordFile(2, "PART", 15);
  files_.DefineFields(2, {15});
  files_.ReadRecord(2, 1);
  // The missing tail is filled with zero bytes, not with the blanks that pad a field being set.
  EXPECT_EQ(files_.Field(2, 0), "0123456789" + std::string(5, '\0'));
}

TEST_F(RecordFilesTest, ReadNextRecordStartsWithRecordOne) {
  put("TKRLIST", "ABC  XYZ  ");
  files_.OpenRecordFile(1, "TKRLIST", 5);
  files_.DefineFields(1, {5});
  files_.ReadNextRecord(1);
  EXPECT_EQ(files_.Field(1, 0), "ABC  ");
  files_.ReadNextRecord(1);
  EXPECT_EQ(files_.Field(1, 0), "XYZ  ");
  EXPECT_EQ(files_.CurrentRecord(1), 2);
}

TEST_F(RecordFilesTest, WritingGrowsTheFileAndOverwritesInPlace) {
  files_.OpenRecordFile(1, "TKRLIST", 5);
  files_.DefineFields(1, {5});
  for (const char* ticker : {"AAA", "BBB", "CCC"}) {
    files_.SetField(1, 0, ticker);
    // Length / 5 + 1 is the number of the first record after the end: lengths 0, 5 and 10 give
    // records 1, 2 and 3, so each pass appends.
    files_.WriteRecord(1, files_.FileLength(1) / 5 + 1);
  }
  files_.SetField(1, 0, "XY");
  files_.WriteRecord(1, 2);
  // Record 2 covers bytes 5 to 9, so rewriting it changes "BBB" and leaves both the length and the
  // neighbours alone.
  EXPECT_EQ(files_.FileLength(1), 15);
  EXPECT_EQ(files_.CurrentRecord(1), 2);
  files_.CloseFile(1);
  EXPECT_EQ(contents("TKRLIST"), "AAA  XY   CCC  ");
}

TEST_F(RecordFilesTest, DefaultRecordLengthIs128) {
  files_.OpenRecordFile(1, "CDD");
  // The field covers only 8 of the 128 bytes. The other 120 are written too, as blanks, because
  // the buffer of a newly opened file starts out blank.
  files_.DefineFields(1, {8});
  files_.SetField(1, 0, "01/02/93");
  files_.WriteRecord(1, 1);
  EXPECT_EQ(files_.FileLength(1), 128);
  files_.CloseFile(1);
  EXPECT_EQ(contents("CDD"), "01/02/93" + std::string(120, ' '));
}

TEST_F(RecordFilesTest, RecordZeroOrNegativeIsBadRecordNumber) {
  files_.OpenRecordFile(1, "AB", 15);
  for (long record : {0L, -1L}) {
    EXPECT_EQ(ErrorOf([&] { files_.ReadRecord(1, record); }), kErrBadRecordNumber);
    EXPECT_EQ(ErrorOf([&] { files_.WriteRecord(1, record); }), kErrBadRecordNumber);
  }
  // The refused writes must not have put anything into the new file.
  EXPECT_EQ(files_.FileLength(1), 0);
}

TEST_F(RecordFilesTest, OpeningFailures) {
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, "\\NOWHERE\\AB", 15); }), kErrPathNotFound);
  fs::create_directory(mkt1() / "DIR");
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, "DIR", 15); }), kErrPathFileAccess);
  // A NUL would cut the name short in the kernel and open another file.
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, std::string("AB\0C", 4), 15); }), kErrBadFileName);
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, "A*", 15); }), kErrBadFileName);
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, "", 15); }), kErrBadFileName);
  // Every open in this test fails, so a file AB could only be the product of a refused call, such
  // as the name cut at its NUL.
  EXPECT_FALSE(fs::exists(mkt1() / "AB"));
}

TEST_F(RecordFilesTest, FileNumbersAndFieldsGuardProgramFaults) {
  EXPECT_EQ(ErrorOf([&] { files_.ReadRecord(1, 1); }), 52);  // bad file number
  files_.OpenRecordFile(1, "AB", 15);
  // The file number is what is taken: a different file name does not help until number 1 is
  // closed.
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, "CD", 15); }), 55);  // already open
  // 8 + 4 + 4 is 16, one more than the record's 15 bytes. The refused layout defines no fields,
  // which is why setting field 0 fails next.
  EXPECT_EQ(ErrorOf([&] { files_.DefineFields(1, {8, 4, 4}); }), 50);   // field overflow
  EXPECT_EQ(ErrorOf([&] { files_.SetField(1, 0, "X"); }), kErrIllegalFunctionCall);
  files_.CloseFile(1);
  files_.CloseFile(1);  // Closing what is not open is harmless.
  files_.OpenRecordFile(1, "CD", 15);
  files_.OpenRecordFile(4, "EF", 5);
  files_.CloseAll();
  EXPECT_EQ(ErrorOf([&] { files_.FileLength(4); }), 52);
}

TEST_F(RecordFilesTest, ExistingNameDifferingInCaseIsUsed) {
  put("abc", "OLD  ");
  files_.OpenRecordFile(1, "ABC", 5);
  // A length of 5 proves that the existing abc was opened; a newly created ABC would have length
  // 0.
  EXPECT_EQ(files_.FileLength(1), 5);
  files_.CloseFile(1);
  EXPECT_TRUE(files_.FileExists("ABC"));
  EXPECT_EQ(entryCount(), 1u);

  files_.RenameFile("ABC", "XYZ");
  EXPECT_EQ(contents("XYZ"), "OLD  ");
  // The match works in both directions: a lower case name finds the upper case file.
  files_.DeleteFiles("xyz");
  EXPECT_EQ(entryCount(), 0u);
}

TEST_F(RecordFilesTest, DeleteRemovesExactlyTheNamedFile) {
  put("AB", "x");
  // ABC begins with AB and would also match the patterns below, so it would be lost if a deletion
  // went by prefix or expanded wildcards.
  put("ABC", "y");
  files_.DeleteFiles("AB");
  EXPECT_FALSE(fs::exists(mkt1() / "AB"));
  EXPECT_TRUE(fs::exists(mkt1() / "ABC"));

  EXPECT_EQ(ErrorOf([&] { files_.DeleteFiles("AB"); }), kErrFileNotFound);
  EXPECT_EQ(ErrorOf([&] { files_.DeleteFiles("A*"); }), kErrFileNotFound);
  EXPECT_EQ(ErrorOf([&] { files_.DeleteFiles("AB?"); }), kErrFileNotFound);
  fs::create_directory(mkt1() / "DIR");
  EXPECT_EQ(ErrorOf([&] { files_.DeleteFiles("DIR"); }), kErrFileNotFound);
  EXPECT_TRUE(fs::exists(mkt1() / "ABC"));
  EXPECT_TRUE(fs::is_directory(mkt1() / "DIR"));
}

TEST_F(RecordFilesTest, RenameFailures) {
  put("TEMPFILE", "new");
  put("TKRLIST", "old");
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("TEMPFILE", "TKRLIST"); }), kErrFileAlreadyExists);
  // The target counts as existing even when only its case differs. On a host that tells case
  // apart, a plain rename would leave TKRLIST and tkrlist side by side.
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("TEMPFILE", "tkrlist"); }), kErrFileAlreadyExists);
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("MISSING", "OTHER"); }), kErrFileNotFound);
  // Renaming calls a pattern a bad file name, whereas DeleteFiles reports that no such file is
  // found.
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("TEMP*", "OTHER"); }), kErrBadFileName);
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("TEMPFILE", "OTHER?"); }), kErrBadFileName);
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("TEMPFILE", "\\NOWHERE\\X"); }), kErrPathNotFound);
  EXPECT_EQ(contents("TEMPFILE"), "new");
  EXPECT_EQ(contents("TKRLIST"), "old");
}

TEST_F(RecordFilesTest, ReplaceFileTakesTheOldFilesPlace) {
  put("TEMPORARY", "new");
  put("abc", "old");
  files_.ReplaceFile("TEMPORARY", "ABC");
  // The replaced file keeps its spelling abc. The single entry counted next shows that TEMPORARY
  // is gone and no ABC was made beside it.
  EXPECT_EQ(contents("abc"), "new");
  EXPECT_EQ(entryCount(), 1u);

  put("TEMPORARY", "first");
  files_.ReplaceFile("TEMPORARY", "XYZ");  // Nothing to replace: it just takes the name.
  EXPECT_EQ(contents("XYZ"), "first");
  // The call before has used up TEMPORARY. A missing source must be noticed before the target is
  // touched, or XYZ would be lost with nothing to take its place.
  EXPECT_EQ(ErrorOf([&] { files_.ReplaceFile("TEMPORARY", "XYZ"); }), kErrFileNotFound);
  EXPECT_EQ(contents("XYZ"), "first");
}

TEST_F(RecordFilesTest, FilesAreLookedUpInTheCurrentDirectory) {
  files_.ChangeDirectory("\\QUILM");
  files_.OpenRecordFile(1, "SETIT");
  files_.CloseFile(1);
  EXPECT_TRUE(fs::exists(dir_ / "QUILM" / "SETIT"));
  EXPECT_FALSE(fs::exists(mkt1() / "SETIT"));
}

TEST_F(RecordFilesTest, NoFileIsWrittenOrMadeOutsideTheRoot) {
  const fs::path outside = supl::testing::MakeTempDirectory("outside");
  std::ofstream(outside / "PRICES") << "OLD";
  fs::create_symlink(outside / "PRICES", mkt1() / "AB");
  // This link points to a file that does not exist, so an open that creates missing files would
  // make NEW outside the root.
  fs::create_symlink(outside / "NEW", mkt1() / "CD");
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(1, "AB"); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { files_.OpenRecordFile(2, "CD"); }), kErrPathFileAccess);
  EXPECT_FALSE(fs::exists(outside / "NEW"));
  // Read only, a file may be reached through a link; a link that leads nowhere reads as empty.
  files_.OpenRecordFile(1, "AB", 3, FileAccess::ReadOnly);
  files_.ReadRecord(1, 1);
  // Fields may also be defined after the read, since they only divide the buffer that the read has
  // filled.
  files_.DefineFields(1, {3});
  EXPECT_EQ(files_.Field(1, 0), "OLD");
  files_.OpenRecordFile(2, "CD", 3, FileAccess::ReadOnly);
  EXPECT_EQ(files_.FileLength(2), 0);
  files_.CloseAll();
  EXPECT_FALSE(fs::exists(outside / "NEW"));
  EXPECT_EQ(supl::testing::FileContents(outside / "PRICES"), "OLD");
  // A link to a file inside the root is followed as before.
  put("REAL", "NEW");
  fs::create_symlink(mkt1() / "REAL", mkt1() / "EF");
  files_.OpenRecordFile(1, "EF", 3);
  files_.DefineFields(1, {3});
  files_.SetField(1, 0, "YES");
  files_.WriteRecord(1, 1);
  files_.CloseAll();
  EXPECT_EQ(contents("REAL"), "YES");
  fs::remove_all(outside);
}

// A directory that a link leads out of the root: its files are read, but none is deleted or
// renamed there, as none is written (a deletion once removed an outside TEMPORARY). A link of the
// root's own directory is deleted as the link it is.
TEST_F(RecordFilesTest, NoFileIsDeletedOrRenamedOutsideTheRoot) {
  const fs::path outside = supl::testing::MakeTempDirectory("outside");
  for (const char* name : {"TEMPORARY", "ABC"}) std::ofstream(outside / name) << name;
  fs::create_directory_symlink(outside, mkt1() / "ELSEWHERE");
  files_.ChangeDirectory("ELSEWHERE");
  EXPECT_TRUE(files_.FileExists("TEMPORARY"));
  EXPECT_EQ(ErrorOf([&] { files_.DeleteFiles("TEMPORARY"); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { files_.RenameFile("ABC", "XYZ"); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { files_.ReplaceFile("TEMPORARY", "ABC"); }), kErrPathFileAccess);
  // Each outside file contains its own name, so a rename or replacement that went through would
  // show in the contents.
  EXPECT_EQ(supl::testing::FileContents(outside / "TEMPORARY"), "TEMPORARY");
  EXPECT_EQ(supl::testing::FileContents(outside / "ABC"), "ABC");
  files_.ChangeDirectory("\\QUILM\\MKT1");
  fs::create_symlink(outside / "ABC", mkt1() / "ABC");
  files_.DeleteFiles("ABC");
  // symlink_status looks at the link itself and does not follow it to its target, so this shows
  // that the link is gone, while the next check shows that its target remains.
  EXPECT_FALSE(fs::exists(fs::symlink_status(mkt1() / "ABC")));
  EXPECT_TRUE(fs::exists(outside / "ABC"));
  fs::remove_all(outside);
}

TEST_F(RecordFilesTest, SettingsMadeReadOnlyStillRead) {
  // The record has the graphics flag as the character 1 in byte 0 and the printer selection as a
  // two-byte integer at offset 3.
  std::string record(128, ' ');
  record[0] = '1';
  record.replace(3, 2, EncodeInt16(300));
  put("SETIT", record);
  fs::permissions(mkt1() / "SETIT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Reading a file also needs search permission on the directories above it, so other users are
  // let through the whole path.
  for (const fs::path& directory : {dir_, dir_ / "QUILM", mkt1()}) {
    fs::permissions(directory, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  // A privileged user gets past the permission bits, so the check would prove nothing if it ran
  // with such rights.
  EXPECT_TRUE(supl::testing::HoldsWithoutPrivilege([this] {
    const SettingsRecord settings = ReadSettingsRecord(files_);
    return settings.graphicsPresent && settings.printerSelection == 300;
  }));
}

TEST_F(RecordFilesTest, AFileSizeLimitIsAFullDisk) {
  files_.OpenRecordFile(1, "AB", 8);
  // Record 1 fills bytes 0 to 7 and just fits; record 2 would start at the limit, so not one byte
  // of it can be written.
  const supl::testing::FileSizeLimit limit(8);
  files_.WriteRecord(1, 1);
  EXPECT_EQ(ErrorOf([&] { files_.WriteRecord(1, 2); }), kErrDiskFull);
}

TEST_F(RecordFilesTest, ARecordCutOffByAFullDiskLeavesTheFileAsLongAsBefore) {
  files_.OpenRecordFile(1, "AB", 8);
  files_.DefineFields(1, {8});
  files_.SetField(1, 0, "ABCDEFGH");
  files_.WriteRecord(1, 1);
  {
    // With 12 bytes allowed, only the first 4 of record 2's 8 bytes fit. The write must take these
    // back, or the file would end in a partial record and a length / 8 + 1 append would no longer
    // find a clean end.
    const supl::testing::FileSizeLimit limit(12);
    EXPECT_EQ(ErrorOf([&] { files_.WriteRecord(1, 2); }), kErrDiskFull);
  }
  EXPECT_EQ(files_.FileLength(1), 8);
  EXPECT_EQ(contents("AB"), "ABCDEFGH");
}

}  // namespace
}  // namespace supl
