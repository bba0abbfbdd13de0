/*
 * Exercises the file service on a fresh TempFolder in each test; its Gbk and Os forms name the
 * same entry as GBK text and as an OS path. The tests cover Chinese names reaching the disk and
 * coming back, plain, atomic and create-new writes, and failures that must leave nothing behind.
 * They also cover RemoveLeftoverWrites, which deletes aged temporary files left by a crashed
 * write. The last test ties these together: it records through inotify the names the writes really
 * create, then checks that the clean-up removes exactly those.
 */
#include "runtime/services/files.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

// Reads a file straight through its OS path, so these checks do not depend on the service's own
// reading.
std::string ReadOsFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FilesTest, GbkNamesReachTheDiskAsUtf8AndRoundTrip) {
  TempFolder temp;
  const GbkText folder = temp.Gbk("我的收藏");
  const GbkText file = folder + "/"_gbk + "表情包.jpg"_gbk;
  // The explicit length of 10 keeps the bytes after the embedded zero byte, which a plain C-string
  // constructor would drop.
  const ByteArray picture(std::string("\xFF\xD8\x00\x01 bytes", 10));

  ASSERT_TRUE(DirectoryCreate(folder));
  EXPECT_TRUE(FileExists(folder));
  ASSERT_TRUE(FileWrite(file, picture));
  // The file is found under the UTF-8 path, so the GBK name was converted before it reached the
  // disk.
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.Os("我的收藏/表情包.jpg")));
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(FileRead(file), picture);

  EXPECT_TRUE(FileDelete(file));
  EXPECT_FALSE(FileExists(file));
  // Deleting a file that is already gone reports failure.
  EXPECT_FALSE(FileDelete(file));
}

TEST(FilesTest, WriteReplacesTheWholeContent) {
  TempFolder temp;
  const GbkText file = temp.Gbk("a.gif");
  ASSERT_TRUE(FileWrite(file, ByteArray(std::string("a longer first content"))));
  ASSERT_TRUE(FileWrite(file, ByteArray(std::string("short"))));
  // Only "short" remains, so a write truncates the file rather than overwriting the start of the
  // old content.
  EXPECT_EQ(ReadOsFile(temp.Os("a.gif")), "short");
}

TEST(FilesTest, EmptyFileReadsAsEmptyContentNotAsMissing) {
  TempFolder temp;
  const GbkText file = temp.Gbk("empty");
  ASSERT_TRUE(FileWrite(file, ByteArray()));
  // FileContents tells an empty file (a present, empty value) from a missing one (nullopt), unlike
  // FileRead below.
  ASSERT_TRUE(FileContents(file).has_value());
  EXPECT_TRUE(FileContents(file)->IsEmpty());
}

TEST(FilesTest, WhatCannotBeDoneFails) {
  TempFolder temp;
  const GbkText missing_folder_file = temp.Gbk("没有/文件.jpg");
  const GbkText not_gbk = temp.Gbk() + GbkText(std::string_view("/\x81"));  // a lead byte without its second byte
  // A FIFO with no writer; a blocking open for reading would wait forever, which FileContents must
  // avoid.
  ASSERT_EQ(::mkfifo(temp.Os("pipe").c_str(), 0600), 0);

  // FileRead cannot tell missing from empty: both give empty content.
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
  // After every failed attempt the folder holds only the pipe, so no failure left a partial file
  // or folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Os()), {}), 1) << "only the pipe";
}

TEST(FilesTest, DirectoryCreateAcceptsAnExistingFolderButNotAFile) {
  TempFolder temp;
  ASSERT_TRUE(FileWrite(temp.Gbk("文件"), ByteArray()));
  // The temp folder already exists, and that counts as success.
  EXPECT_TRUE(DirectoryCreate(temp.Gbk()));
  EXPECT_FALSE(DirectoryCreate(temp.Gbk("文件")));
}

TEST(FilesTest, AtomicWriteReplacesKeepsModeAndLeavesNoTemporaryFile) {
  TempFolder temp;
  const GbkText file = temp.Gbk("设置.ini");
  ASSERT_TRUE(FileWriteAtomic(file, ByteArray(std::string("first"))));
  // A new file gets mode 0644; once the test changes it to 0600, the replacing write keeps 0600
  // rather than resetting it.
  EXPECT_EQ(std::filesystem::status(temp.Os("设置.ini")).permissions(), std::filesystem::perms(0644));
  std::filesystem::permissions(temp.Os("设置.ini"), std::filesystem::perms(0600));
  ASSERT_TRUE(FileWriteAtomic(file, ByteArray(std::string("second"))));

  EXPECT_EQ(ReadOsFile(temp.Os("设置.ini")), "second");
  EXPECT_EQ(std::filesystem::status(temp.Os("设置.ini")).permissions(), std::filesystem::perms(0600));
  // One entry remains, the replaced file, with no temporary file beside it.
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
  // Any name already taken refuses creation, whatever it points to; a missing parent folder is
  // reported as a failure instead.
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
  // Creation did not follow the dangling link to make its target.
  EXPECT_FALSE(fs::exists(temp.Os("nowhere")));
  // The three entries are the created file, the folder and the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Os()), {}), 3) << "no temporary file stays behind";
}

// The names a crashed write of this program leaves, and names of the user's own that only
// look like them: the clean-up removes the former and never touches the latter, however old.
TEST(FilesTest, LeftoverWritesGoOnlyInTheirOwnExactFormAndNoFileOfTheUsersEver) {
  TempFolder temp;
  namespace fs = std::filesystem;
  // A leftover is "." plus a name that is_target accepts, plus ".memefinder-partial-", plus
  // exactly six ASCII letters or digits, in that case, with nothing after. The first three cases
  // match this form; every other case misses it in one point.
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {".QX_scdz.ini.memefinder-partial-Ab12Cd", true},
      {".收藏.jpg.memefinder-partial-zZ09aA", true},
      {".1.jpg.memefinder-partial-000000", true},
      // Copies and backups a user keeps beside the settings and the favourites.
      {"QX_scdz.ini.backup", false},
      {"QX_scdz.ini.orig01", false},
      {"1797229808653.gif.backup", false},
      {"12345.jpg.edited", false},
      {"1.jpg.abc123", false},
      {"收藏.jpg.Ab12Cd", false},
      {"收藏.jpg", false},
      {".收藏.jpg", false},
      // Near the form, but not it.
      {".其他.jpg.memefinder-partial-Ab12Cd", false},   // of a name that is no target
      {"..收藏.jpg.memefinder-partial-Ab12Cd", false},  // of ".收藏.jpg", no target either
      {"收藏.jpg.memefinder-partial-Ab12Cd", false},    // no leading dot
      {".收藏.jpg.memefinder-partial-Ab12C", false},    // five characters
      {".收藏.jpg.memefinder-partial-Ab12Cd7", false},  // seven
      {".收藏.jpg.memefinder-partial-Ab-2Cd", false},   // not letters and digits
      {".收藏.jpg.memefinder-partial-Ab 2Cd", false},
      {".收藏.jpg.MEMEFINDER-PARTIAL-Ab12Cd", false},   // other case
      {".收藏.jpg.Memefinder-partial-Ab12Cd", false},
      {".收藏.jpg.memefinder-partialAb12Cd", false},
      {".收藏.jpg-memefinder-partial-Ab12Cd", false},
      {".收藏.jpg.memefinder-partial-Ab12Cd.jpg", false},  // more after it
      {".收藏.jpg.memefinder-partial-Ab12Cd~", false},
      {".memefinder-partial-Ab12Cd", false},
  };
  for (const auto& check : cases) std::ofstream(temp.Os(check.name)) << "bytes of " << check.name;
  // A folder and a symlink in the exact leftover form. The clean-up must spare both, and must not
  // touch the file the link points to.
  fs::create_directory(temp.Os(".收藏.jpg.memefinder-partial-Dir000"));
  std::ofstream(temp.Os("the user's.jpg")) << "linked to";
  fs::create_symlink(temp.Os("the user's.jpg"), temp.Os(".收藏.jpg.memefinder-partial-Lnk000"));
  // Written an hour ago, as a crash long past would leave them.
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : fs::directory_iterator(temp.Os())) {
    // last_write_time follows symlinks, so the link is skipped; its target is aged through its own
    // entry.
    if (!entry.is_symlink()) fs::last_write_time(entry.path(), an_hour_ago);
  }
  // Only these names count as targets, which rules out ".其他.jpg" and ".收藏.jpg" as stems of
  // leftovers.
  auto is_target = [](const GbkText& name) {
    for (const char* target : {"QX_scdz.ini", "收藏.jpg", "1797229808653.gif", "12345.jpg", "1.jpg"}) {
      if (name == GbkText::FromUtf8(target)) return true;
    }
    return false;
  };

  // The age is in seconds. The files are 3600 s old, so a limit of 7200 keeps them all while 60
  // removes the three leftovers. The returned count is the number of files removed.
  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk(), is_target, 7200), 0) << "younger than the age asked for";
  EXPECT_TRUE(fs::exists(temp.Os(".收藏.jpg.memefinder-partial-zZ09aA")));

  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk(), is_target, 60), 3);
  for (const auto& check : cases) {
    EXPECT_EQ(fs::exists(temp.Os(check.name)), !check.removed) << check.name;
    if (!check.removed) {
      // Spared files keep their content, not just their names.
      EXPECT_EQ(ReadOsFile(temp.Os(check.name)), std::string("bytes of ") + check.name);
    }
  }
  EXPECT_TRUE(fs::is_directory(temp.Os(".收藏.jpg.memefinder-partial-Dir000")));
  EXPECT_TRUE(fs::is_symlink(temp.Os(".收藏.jpg.memefinder-partial-Lnk000")));
  EXPECT_EQ(ReadOsFile(temp.Os("the user's.jpg")), "linked to");
  // A missing folder removes nothing and gives 0 rather than a failure.
  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk("missing"), is_target, 0), 0);
}

// Whatever names the writes give their temporary files is what the clean-up takes for a
// leftover: seen as the writes create them, then made again as a crash would leave them.
TEST(FilesTest, TheWritesTemporaryFilesAreWhatTheCleanUpRemoves) {
  TempFolder temp;
  namespace fs = std::filesystem;
  // Non-blocking, so the read loop ends when the event queue is empty instead of waiting for more
  // events.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // IN_CREATE reports every name created in the folder, including names that are gone by the time
  // the write returns.
  ASSERT_GE(::inotify_add_watch(watch, temp.Os().c_str(), IN_CREATE), 0);

  ASSERT_TRUE(FileWriteAtomic(temp.Gbk("QX_scdz.ini"), ByteArray(std::string("first"))));
  ASSERT_TRUE(FileWriteAtomic(temp.Gbk("QX_scdz.ini"), ByteArray(std::string("second"))));
  ASSERT_EQ(FileCreateNew(temp.Gbk("收藏.jpg"), ByteArray(std::string("picture"))), FileCreateResult::kCreated);

  std::vector<std::string> created;
  // Aligned so the bytes can be read in place as inotify_event records.
  alignas(inotify_event) char buffer[4096];
  for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0) created.emplace_back(event->name);
      // Each event is a header followed by len bytes of padded name, so the next event starts
      // after both.
      at += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  std::vector<std::string> temporary;
  for (const std::string& name : created) {
    // Anything created besides the two targets is a temporary file; two atomic writes and one
    // create-new should give three.
    if (name != "QX_scdz.ini" && name != "收藏.jpg") temporary.push_back(name);
  }
  ASSERT_EQ(temporary.size(), 3u) << ::testing::PrintToString(created);
  for (const std::string& name : temporary) {
    EXPECT_FALSE(fs::exists(temp.Os(name))) << name << " stayed after the write";
    EXPECT_EQ(name.front(), '.') << name;
    EXPECT_NE(name.find(".memefinder-partial-"), std::string::npos) << name;
    // Each temporary name is made again with partial content, as a crash before the write finished
    // would leave it.
    std::ofstream(temp.Os(name)) << "part";
  }

  auto is_target = [](const GbkText& name) { return name == "QX_scdz.ini"_gbk || name == "收藏.jpg"_gbk; };
  // With age 0 every leftover is old enough, so all three go while the targets keep their last
  // content.
  EXPECT_EQ(RemoveLeftoverWrites(temp.Gbk(), is_target, 0), 3);
  EXPECT_EQ(ReadOsFile(temp.Os("QX_scdz.ini")), "second");
  EXPECT_EQ(ReadOsFile(temp.Os("收藏.jpg")), "picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Os()), {}), 2);
}

}  // namespace
