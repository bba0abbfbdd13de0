#include "runtime/services/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace {

std::string ReadOsFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FilesTest, GbkNamesReachTheDiskAsUtf8AndRoundTrip) {
  TempFolder temp;
  const GbkText folder = temp.Gbk("我的收藏");
  const GbkText file = folder + "/"_gbk + "表情包.jpg"_gbk;
  const ByteArray picture(std::string("\xFF\xD8\x00\x01 bytes", 10));

  ASSERT_TRUE(DirectoryCreate(folder));
  EXPECT_TRUE(FileExists(folder));
  ASSERT_TRUE(FileWrite(file, picture));
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.Os("我的收藏/表情包.jpg")));
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(FileRead(file), picture);

  EXPECT_TRUE(FileDelete(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(FileDelete(file));
}

TEST(FilesTest, WriteReplacesTheWholeContent) {
  TempFolder temp;
  const GbkText file = temp.Gbk("a.gif");
  ASSERT_TRUE(FileWrite(file, ByteArray(std::string("a longer first content"))));
  ASSERT_TRUE(FileWrite(file, ByteArray(std::string("short"))));
  EXPECT_EQ(ReadOsFile(temp.Os("a.gif")), "short");
}

TEST(FilesTest, EmptyFileReadsAsEmptyContentNotAsMissing) {
  TempFolder temp;
  const GbkText file = temp.Gbk("empty");
  ASSERT_TRUE(FileWrite(file, ByteArray()));
  ASSERT_TRUE(FileContents(file).has_value());
  EXPECT_TRUE(FileContents(file)->IsEmpty());
}

TEST(FilesTest, WhatCannotBeDoneFails) {
  TempFolder temp;
  const GbkText missing_folder_file = temp.Gbk("没有/文件.jpg");
  const GbkText not_gbk = temp.Gbk() + GbkText(std::string_view("/\x81"));  // a lead byte without its second byte
  ASSERT_EQ(::mkfifo(temp.Os("pipe").c_str(), 0600), 0);

  EXPECT_TRUE(FileRead(temp.Gbk("none")).IsEmpty());
  EXPECT_FALSE(FileContents(temp.Gbk("none")).has_value());
  EXPECT_FALSE(FileContents(temp.Gbk()).has_value()) << "a folder is no file";
  EXPECT_FALSE(FileContents(temp.Gbk("pipe")).has_value()) << "a pipe must not block the reader";
  EXPECT_FALSE(FileWrite(missing_folder_file, ByteArray(std::string("x"))));
  EXPECT_FALSE(FileWriteAtomic(missing_folder_file, ByteArray(std::string("x"))));
  EXPECT_FALSE(FileWrite(not_gbk, ByteArray(std::string("x"))));
  EXPECT_FALSE(FileWrite(GbkText(), ByteArray(std::string("x"))));
  EXPECT_FALSE(FileExists(GbkText()));
  EXPECT_FALSE(FileDelete(temp.Gbk())) << "folders are not deleted";
  EXPECT_TRUE(std::filesystem::is_directory(temp.Os()));
  EXPECT_FALSE(DirectoryCreate(temp.Gbk("没有/子目录"))) << "one level only";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Os()), {}), 1) << "only the pipe";
}

TEST(FilesTest, DirectoryCreateAcceptsAnExistingFolderButNotAFile) {
  TempFolder temp;
  ASSERT_TRUE(FileWrite(temp.Gbk("文件"), ByteArray()));
  EXPECT_TRUE(DirectoryCreate(temp.Gbk()));
  EXPECT_FALSE(DirectoryCreate(temp.Gbk("文件")));
}

TEST(FilesTest, AtomicWriteReplacesKeepsModeAndLeavesNoTemporaryFile) {
  TempFolder temp;
  const GbkText file = temp.Gbk("设置.ini");
  ASSERT_TRUE(FileWriteAtomic(file, ByteArray(std::string("first"))));
  EXPECT_EQ(std::filesystem::status(temp.Os("设置.ini")).permissions(), std::filesystem::perms(0644));
  std::filesystem::permissions(temp.Os("设置.ini"), std::filesystem::perms(0600));
  ASSERT_TRUE(FileWriteAtomic(file, ByteArray(std::string("second"))));

  EXPECT_EQ(ReadOsFile(temp.Os("设置.ini")), "second");
  EXPECT_EQ(std::filesystem::status(temp.Os("设置.ini")).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Os()), {}), 1);
}

TEST(FilesTest, CreateNewNeverReplacesWhatIsThereAndLeavesNoTemporaryFile) {
  TempFolder temp;
  namespace fs = std::filesystem;
  const ByteArray picture(std::string("picture bytes"));
  EXPECT_EQ(FileCreateNew(temp.Gbk("收藏.jpg"), picture), FileCreateResult::kCreated);
  EXPECT_EQ(ReadOsFile(temp.Os("收藏.jpg")), "picture bytes");
  EXPECT_EQ(fs::status(temp.Os("收藏.jpg")).permissions(), fs::perms(0644));

  fs::create_directory(temp.Os("a folder"));
  fs::create_symlink(temp.Os("nowhere"), temp.Os("dangling"));
  const struct {
    const char* name;
    FileCreateResult expected;
  } cases[] = {
      {"收藏.jpg", FileCreateResult::kNameTaken},
      {"a folder", FileCreateResult::kNameTaken},
      {"dangling", FileCreateResult::kNameTaken},  // writing through it would make a file elsewhere
      {"missing/收藏.jpg", FileCreateResult::kFailed},
  };
  for (const auto& check : cases) {
    EXPECT_EQ(FileCreateNew(temp.Gbk(check.name), ByteArray(std::string("other"))), check.expected) << check.name;
  }
  EXPECT_EQ(ReadOsFile(temp.Os("收藏.jpg")), "picture bytes");
  EXPECT_FALSE(fs::exists(temp.Os("nowhere")));
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Os()), {}), 3) << "no temporary file stays behind";
}

TEST(FilesTest, LeftoverWritesGoOnlyWhenTheyNameATargetAndLieUntouched) {
  TempFolder temp;
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {"收藏.jpg.Ab12Cd", true},   // a temporary file of a target
      {"收藏.jpg", false},         // the target itself
      {"其他.jpg.Ab12Cd", false},  // of a name that is no target
      {"收藏.jpg.Ab12C", false},   // five characters
      {"收藏.jpg.Ab-2Cd", false},  // not letters and digits
      {"收藏.jpgXAb12Cd", false},  // no dot before them
      {"收藏.jpg.Zz99zz.folder", false},
  };
  for (const auto& check : cases) std::ofstream(temp.Os(check.name)) << "bytes";
  fs::create_directory(temp.Os("收藏.jpg.Dir000"));
  auto is_target = [](const GbkText& name) { return name == "收藏.jpg"_gbk; };

  // Just written: another run may be writing it.
  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk(), is_target, 60), 0);
  EXPECT_TRUE(fs::exists(temp.Os("收藏.jpg.Ab12Cd")));

  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk(), is_target, 0), 1);
  for (const auto& check : cases) EXPECT_EQ(fs::exists(temp.Os(check.name)), !check.removed) << check.name;
  EXPECT_TRUE(fs::is_directory(temp.Os("收藏.jpg.Dir000")));
  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk("missing"), is_target, 0), 0);
}

}  // namespace
