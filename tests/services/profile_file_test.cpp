/*
 * Reads and writes keys in INI settings files whose names and contents are GBK text, and these
 * tests check both directions. Table-driven IniRead cases pin how sections and keys are matched:
 * trimmed of spaces and tabs, ASCII case folded only on single-byte characters, and first match
 * winning. IniWrite cases check that only the target line changes and every other byte and line
 * end stays. Refused writes must leave the file as it was. Further tests feed hostile bytes, a 50
 * MiB file, a named pipe and a missing folder. Each case writes its content into a fresh
 * TempFolder first.
 */
#include "runtime/services/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "runtime/services/files.h"
#include "temp_folder.h"

namespace {

// The tables spell file contents in UTF-8; every byte that matters here is ASCII, so the GBK
// file differs only inside the Chinese names and values.
GbkText Gbk(const char* utf8) { return GbkText::FromUtf8(utf8); }

// One read case: content goes into the file before the read, and expected is what IniRead must
// return when asked with the default "默认".
struct ReadCase {
  const char* name;
  const char* content;  // nullptr: no file
  const char* section;
  const char* key;
  const char* expected;
};
// gtest calls this to print a parameter, so a failing case shows its name instead of raw pointer
// values.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// In the read cases, "默认" as expected means the default was returned. A present but empty value
// returns "", not the default, and a value keeps the fullwidth spaces that trimming does not
// remove.
const ReadCase kReadCases[] = {
    {"missing file gives the default", nullptr, "收藏", "地址", "默认"},
    {"missing section gives the default", "[其他]\r\n地址=x\r\n", "收藏", "地址", "默认"},
    {"missing key gives the default", "[收藏]\r\n路径=x\r\n", "收藏", "地址", "默认"},
    {"GBK value", "[收藏]\r\n地址=/home/用户/我的收藏\r\n", "收藏", "地址", "/home/用户/我的收藏"},
    {"value trimmed of spaces and tabs", "[快速找图]\r\n 值 \t= \t真 \t\r\n", "快速找图", "值", "真"},
    {"ideographic space is part of the value", "[a]\r\nk=　x　\r\n", "a", "k", "　x　"},
    {"names ignore ASCII case", "[Main]\r\nKeY=v\r\n", "mAIN", "key", "v"},
    {"GBK second bytes are not letters to fold", "[丄]\r\nk=v\r\n", "乤", "k", "默认"},
    {"a ] inside a double-byte name", "[乚]\r\nk=v\r\n", "乚", "k", "v"},
    {"section name trimmed", "[ 收藏 ]\r\n地址=x\r\n", "收藏", "地址", "x"},
    {"first key of the name wins", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
    {"first section of the name wins", "[s]\r\nk=1\r\n[s]\r\nk=2\r\nj=3\r\n", "s", "k", "1"},
    {"only the first section of the name is searched", "[s]\r\nk=1\r\n[s]\r\nj=3\r\n", "s", "j", "默认"},
    {"a key of another section is not seen", "[a]\r\nk=1\r\n[b]\r\n", "b", "k", "默认"},
    {"keys before any section belong to none", "k=1\r\n[s]\r\n", "s", "k", "默认"},
    {"comment lines are skipped", "[s]\r\n;k=1\r\nk=2\r\n", "s", "k", "2"},
    {"value may hold =", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
    {"present empty value is not the default", "[收藏]\r\n地址=\r\n", "收藏", "地址", ""},
    {"LF line ends", "[s]\nk=v\n", "s", "k", "v"},
    {"last line without line end", "[s]\r\nk=v", "s", "k", "v"},
    {"sections in any order, blank lines", "\r\n[套图快速找图]\r\n值=假\r\n\r\n[快速找图]\r\n值=真\r\n", "快速找图", "值",
     "真"},
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

// Content, section, key and expected are all turned from UTF-8 into GBK, so the file and the query
// hold the bytes the program would use.
TEST_P(IniReadTest, FindsTheValueAsTheProfileFunctionsDo) {
  const ReadCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  // A null content writes no file at all, which covers the missing-file path.
  if (c.content != nullptr) {
    ASSERT_TRUE(FileWrite(file, ByteArray::FromText(Gbk(c.content))));
  }
  EXPECT_EQ(IniRead(file, Gbk(c.section), Gbk(c.key), Gbk("默认")), Gbk(c.expected));
}

// Test names are built from the case index, as case0, case1 and so on, because gtest parameter
// names may hold only letters, digits and underscores, which the Chinese case names do not.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// One write case: before is the file before the write (nullptr means no file), and after is the
// exact file content expected once value is written under section and key.
struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

// The write cases show where new lines go. A new key goes after the section's last non-blank line,
// and a new section goes at the end. A missing or lone-CR last line end is completed to CR LF
// before anything is appended.
const WriteCase kWriteCases[] = {
    {"creates the file", nullptr, "收藏", "地址", "/home/用户/我的收藏", "[收藏]\r\n地址=/home/用户/我的收藏\r\n"},
    {"empty value keeps the key", nullptr, "收藏", "地址", "", "[收藏]\r\n地址=\r\n"},
    {"adds a section at the end", "[收藏]\r\n地址=x\r\n", "快速找图", "值", "假", "[收藏]\r\n地址=x\r\n[快速找图]\r\n值=假\r\n"},
    {"replaces in place, keeps everything else",
     "; 设置\r\n[其他]\r\nA=1\r\n[快速找图]\r\n值=假\r\n未知=保留\r\n\r\n[后]\r\nB=2\r\n", "快速找图", "值", "真",
     "; 设置\r\n[其他]\r\nA=1\r\n[快速找图]\r\n值=真\r\n未知=保留\r\n\r\n[后]\r\nB=2\r\n"},
    {"names matched ignoring case keep the file's spelling", "[Main]\r\nKey=old\r\n", "MAIN", "kEY", "new",
     "[Main]\r\nKey=new\r\n"},
    {"first key of the first section is replaced", "[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n", "s", "k", "9",
     "[s]\r\nk=9\r\nk=2\r\n[s]\r\nk=3\r\n"},
    {"new key after the section's last line, before blank lines", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
     "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
    {"new section after a last line without line end", "[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
    {"new key after a last line without line end", "[a]\r\nx=1", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
    {"other lines keep LF ends", "[a]\nx=1\ny=2\n", "a", "x", "5", "[a]\nx=5\ny=2\n"},
    {"spaces around the old key and value go", "[a]\r\n  x  =  1  \r\n", "a", "x", "2", "[a]\r\nx=2\r\n"},
    {"a ] inside a double-byte section name", "[乚]\r\nk=1\r\n", "乚", "k", "2", "[乚]\r\nk=2\r\n"},
    {"GBK second bytes are not folded", "[丄]\r\nk=1\r\n", "乤", "k", "2", "[丄]\r\nk=1\r\n[乤]\r\nk=2\r\n"},
    {"an empty file gets the section", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
    // A CR at the end of the file ends its line only there; what follows must keep it so.
    {"new key after a section line ending in a lone CR", "[a]\r", "a", "y", "2", "[a]\r\ny=2\r\n"},
    {"new key after a last line ending in a lone CR", "[a]\r\nx=1\r", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
    {"new section after a last line ending in a lone CR", "[a]\r\nx=1\r", "b", "y", "2",
     "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
    {"a key asked with blanks around it is the key without them", "[a]\r\nk=1\r\n", "a", " k ", "2",
     "[a]\r\nk=2\r\n"},
};

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

// Each write is checked three ways: the bytes of the whole file, reading the value back, and that
// the folder holds only the settings file afterwards.
TEST_P(IniWriteTest, ChangesOnlyTheKey) {
  const WriteCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  if (c.before != nullptr) {
    ASSERT_TRUE(FileWrite(file, ByteArray::FromText(Gbk(c.before))));
  }

  ASSERT_TRUE(IniWrite(file, Gbk(c.section), Gbk(c.key), Gbk(c.value)));
  EXPECT_EQ(FileRead(file), ByteArray::FromText(Gbk(c.after)));
  EXPECT_EQ(IniRead(file, Gbk(c.section), Gbk(c.key), Gbk("默认")), Gbk(c.value));
  // Counts the folder's entries. Any temporary file the write made would raise the count above 1.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Os()), {}), 1) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWriteTest, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The old file is deleted first, so the three writes build the file from nothing. Each new section
// lands at the end in the order written, with CR LF line ends and no byte-order mark.
TEST(IniWriteTest, SettingsWrittenAfterDeletionHoldExactlyTheThreeSections) {
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  ASSERT_TRUE(FileWrite(file, ByteArray::FromText(Gbk("[旧]\r\n键=值\r\n[收藏]\r\n地址=旧\r\n"))));
  ASSERT_TRUE(FileDelete(file));
  ASSERT_TRUE(IniWrite(file, "收藏"_gbk, "地址"_gbk, temp.Gbk("我的收藏")));
  ASSERT_TRUE(IniWrite(file, "快速找图"_gbk, "值"_gbk, "真"_gbk));
  ASSERT_TRUE(IniWrite(file, "套图快速找图"_gbk, "值"_gbk, "假"_gbk));

  const GbkText expected = "[收藏]\r\n地址="_gbk + temp.Gbk("我的收藏") + "\r\n[快速找图]\r\n值=真\r\n[套图快速找图]\r\n值=假\r\n"_gbk;
  EXPECT_EQ(FileRead(file), ByteArray::FromText(expected)) << "CR LF lines, no byte-order mark";
}

// One refused write: IniWrite must return false for this section, key and value.
struct RefusedCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// A folder name may hold a line break on this system; written as is it would add lines of its
// own to the settings file.
const RefusedCase kRefusedCases[] = {
    {"line break in the value", "收藏", "地址", "/tmp/a\r\n[快速找图]\r\n值=真"},
    {"LF in the value", "收藏", "地址", "/tmp/a\n值=真"},
    {"= in the key", "收藏", "地=址", "x"},
    {"] in the section", "收]藏", "地址", "x"},
    {"empty key", "收藏", "", "x"},
    {"empty section", " ", "地址", "x"},
};

class IniWriteRefusedTest : public testing::TestWithParam<RefusedCase> {};

// The file is compared byte for byte with what was there before, so a refused write may not even
// rewrite it with the same content.
TEST_P(IniWriteRefusedTest, LeavesTheFileAsItWas) {
  const RefusedCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  const ByteArray before = ByteArray::FromText(Gbk("[收藏]\r\n地址=x\r\n"));
  ASSERT_TRUE(FileWrite(file, before));
  EXPECT_FALSE(IniWrite(file, Gbk(c.section), Gbk(c.key), Gbk(c.value)));
  EXPECT_EQ(FileRead(file), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWriteRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(IniWriteTest, ASectionNameEndingInsideADoubleByteCharacterIsRefused) {
  // Its closing bracket would be read as that character's second byte: the section would
  // never be found again, and every write would add it anew.
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  EXPECT_FALSE(IniWrite(file, GbkText(std::string("\xca\xd5\xb2")), "k", "v"));
  // The refusal comes before any file is made: none existed, and none is left.
  EXPECT_FALSE(FileExists(file));
}

// Whatever lies in the settings file, reading gives a value or the default and never fails.
struct HostileReadCase {
  const char* name;
  std::string content;
  const char* section;
  const char* key;
  std::string expected;  // "" is what the program reads for a missing value
};

// Builds 64 rounds of 256 bytes, 16,384 in all. Because 37 is odd, byte * 37 mod 256 reaches every
// byte value once per round, and round * 11 shifts the start: round 0 gives 0, 37, 74…, and round
// 1 begins at 11.
std::string Garbage() {
  std::string bytes;
  for (int round = 0; round < 64; ++round) {
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>((byte * 37 + round * 11) & 0xFF);
  }
  return bytes;
}

// The two-argument IniRead gives an empty GbkText for anything not found. In these rows: the zero
// byte stops the value at "ab" with its trailing space trimmed, and a lead byte swallows the "]"
// so the section is never "s". A section line without a closing bracket is still read as "s".
TEST(IniReadTest, HostileFilesGiveTheValueOrTheDefault) {
  const HostileReadCase cases[] = {
      {"binary garbage", Garbage(), "s", "k", ""},
      {"binary garbage, then the section", Garbage() + "\r\n[s]\r\nk=v\r\n", "s", "k", "v"},
      {"bytes that are no GBK are the value's bytes", "[s]\r\nk=\x80\xff\xfe\x81\r\n", "s", "k", "\x80\xff\xfe\x81"},
      {"a lead byte before the closing bracket", "[s\x81]\r\nk=v\r\n", "s", "k", ""},
      {"a zero byte ends the value", std::string("[s]\r\nk=ab \0cd\r\n", 15), "s", "k", "ab"},
      {"a section without a closing bracket", "[s\r\nk=v", "s", "k", "v"},
      {"only brackets", std::string(1 << 16, '['), "s", "k", ""},
      {"the section is missing", "[a]\r\nk=v\r\n", "s", "k", ""},
      {"no line breaks at all", std::string(1 << 16, 'k') + "=v", "s", "k", ""},
  };
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  for (const HostileReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(FileWrite(file, ByteArray(c.content)));
    const GbkText section = GbkText::FromCString(c.section), key = GbkText::FromCString(c.key);
    EXPECT_EQ(IniRead(file, section, key), GbkText(c.expected));
    // The close then writes a file that reads back.
    ASSERT_TRUE(IniWrite(file, section, key, "new"));
    EXPECT_EQ(IniRead(file, section, key), GbkText("new"));
  }
}

// Filler rows of 56 bytes fill past 50 MiB (52,428,800 bytes), and only then does section s begin.
// So the value is found only if the whole file is read. The later write must keep s, which proves
// the whole file is written back too.
TEST(IniReadTest, AFiftyMegabyteFileIsReadAndWrittenWhole) {
  TempFolder temp;
  const GbkText file = temp.Gbk("QX_scdz.ini");
  std::string content;
  content.reserve(50u << 20);
  while (content.size() < (50u << 20)) content += "[filler]\r\nkey=0123456789012345678901234567890123456789\r\n";
  content += "[s]\r\nk=found\r\n";
  ASSERT_TRUE(FileWrite(file, ByteArray(content)));
  EXPECT_EQ(IniRead(file, "s", "k"), GbkText("found"));
  EXPECT_EQ(IniRead(file, "t", "k"), GbkText());
  ASSERT_TRUE(IniWrite(file, "t", "k", "v"));
  EXPECT_EQ(IniRead(file, "t", "k"), GbkText("v"));
  EXPECT_EQ(IniRead(file, "s", "k"), GbkText("found"));
}

TEST(IniWriteTest, AFileThatCannotBeReadIsNotReplaced) {
  TempFolder temp;
  // A named pipe stands at the settings path. IniWrite must return false, and the pipe must still
  // be a pipe, not replaced by a regular file.
  ASSERT_EQ(::mkfifo(temp.Os("QX_scdz.ini").c_str(), 0600), 0);
  EXPECT_FALSE(IniWrite(temp.Gbk("QX_scdz.ini"), "收藏"_gbk, "地址"_gbk, "x"_gbk));
  EXPECT_TRUE(std::filesystem::is_fifo(temp.Os("QX_scdz.ini")));
}

TEST(IniWriteTest, MissingFolderFails) {
  TempFolder temp;
  // The folder "没有" is never made, so no file can be written in it and IniWrite returns false.
  EXPECT_FALSE(IniWrite(temp.Gbk("没有/QX_scdz.ini"), "收藏"_gbk, "地址"_gbk, "x"_gbk));
}

}  // namespace
