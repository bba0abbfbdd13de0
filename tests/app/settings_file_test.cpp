// The settings file written at close: its exact bytes, which values a close stores before
// and after the start-up work read the file, the temporary GIF files it deletes, and that a
// write cut short by a kill never leaves a torn file.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/actions/favourites_files.h"
#include "app/actions/settings_file.h"
#include "app/program_state.h"
#include "run_folder_suite.h"
#include "runtime/services/files.h"
#include "runtime/services/run_directory.h"
#include "start_values.h"
#include "tests/runtime/log_capture.h"
#include "tests/faults/saving_child.h"

namespace {

namespace fs = std::filesystem;

// The three sections as GBK bytes, spelled out so that the test does not lean on the
// program's own conversion.
const std::string kFavouritesKey = "\x5b\xca\xd5\xb2\xd8\x5d\r\n\xb5\xd8\xd6\xb7\x3d";        // [收藏] 地址=
const std::string kSearchKey = "\x5b\xbf\xec\xcb\xd9\xd5\xd2\xcd\xbc\x5d\r\n\xd6\xb5\x3d";    // [快速找图] 值=
const std::string kSetsKey = "\x5b\xcc\xd7\xcd\xbc\xbf\xec\xcb\xd9\xd5\xd2\xcd\xbc\x5d\r\n\xd6\xb5\x3d";  // [套图快速找图] 值=
const std::string kOn = "\xd5\xe6";   // 真
const std::string kOff = "\xbc\xd9";  // 假

std::string Expected(const std::string& folder, bool search, bool sets) {
  return kFavouritesKey + folder + "\r\n" + kSearchKey + (search ? kOn : kOff) + "\r\n" + kSetsKey +
         (sets ? kOn : kOff) + "\r\n";
}

class SettingsFileTest : public RunFolderSuite {
 protected:
  static void SetUpTestSuite() {
    RunFolderSuite::SetUpTestSuite();
    ASSERT_EQ(RunDirectory(), GbkText(run_dir_)) << "the run directory was fixed before the suite";
  }
  static void TearDownTestSuite() {
    ResetProgramState();  // the settings the cases set
    RunFolderSuite::TearDownTestSuite();
  }

  void SetUp() override {
    fs::remove(SettingsPath());
    std::lock_guard lock(shared_state_lock);
    settings_read = false;
    favourite_dir = stored_favourite_dir = GbkText();
    search_quick_find = sets_quick_find = false;
    search_quick_find_chosen = sets_quick_find_chosen = false;
    favourite_dir_changed = false;
    gif_cache_files.Clear();
  }

  static fs::path SettingsPath() { return fs::path(run_dir_) / "QX_scdz.ini"; }
  static std::string ReadSettings() {
    std::optional<ByteArray> bytes = FileContents(GbkText(SettingsPath().string()));
    return bytes ? bytes->Bytes() : "(no file)";
  }
  static void WriteSettings(const std::string& bytes) {
    ASSERT_TRUE(FileWrite(GbkText(SettingsPath().string()), ByteArray(bytes)));
  }
};

TEST_F(SettingsFileTest, TheFileHoldsTheThreeSectionsInOrderInGbkWithCrLf) {
  const struct {
    settings_file::Values values;
    std::string expected;
  } cases[] = {
      {{"/home/u/收藏夹"_gbk, false, false}, Expected("/home/u\x2f\xca\xd5\xb2\xd8\xbc\xd0", false, false)},
      {{"/pictures", true, false}, Expected("/pictures", true, false)},
      {{"/pictures", false, true}, Expected("/pictures", false, true)},
      {{GbkText(), true, true}, Expected("", true, true)},
  };
  for (const auto& check : cases) {
    EXPECT_EQ(settings_file::Text(check.values).Bytes(), check.expected) << check.values.favourite_folder.ToUtf8();
  }
  EXPECT_EQ(settings_file::Path(), GbkText(run_dir_ + "/QX_scdz.ini"));
  EXPECT_EQ(settings_file::DefaultFavouritesFolder(), GbkText(run_dir_) + "/我的收藏"_gbk);
}

// What a close stores: the state at close, the file before it, and the file after it.
struct CloseCase {
  const char* name;
  int32_t read_at_start;
  int32_t folder_chosen;
  const char* folder_in_use;
  const char* stored_folder;
  int32_t search_on, sets_on;
  bool switches_chosen;  // the user switched both boxes in this run
  std::string before;  // "" for no file
  std::string after;   // "(no file)" when none is written
};

TEST_F(SettingsFileTest, ACloseStoresWhatTheUserHasAndKeepsWhatStartUpDidNotRead) {
  const std::string extra_sections =
      "; kept by hand\r\n[other]\r\nx=1\r\n" + kSetsKey + kOn + "\r\n" + kFavouritesKey + "/old\r\n" + kSearchKey +
      kOn + "\r\n";
  const CloseCase cases[] = {
      {"read, nothing changed: the stored folder, not the default standing in", 1, 0, "/run/default", "/stored", 1,
       0, false, "", Expected("/stored", true, false)},
      {"read, extra sections: replaced by exactly three", 1, 0, "/old", "/old", 0, 1, false, extra_sections,
       Expected("/old", false, true)},
      {"read, folder chosen", 1, 1, "/chosen", "/stored", 0, 0, false, extra_sections,
       Expected("/chosen", false, false)},
      {"read, the file named no folder", 1, 0, "/run/default", "", 0, 0, false, "",
       Expected("/run/default", false, false)},
      {"not read, nothing changed: the file stays byte for byte", 0, 0, "", "", 0, 0, false, extra_sections,
       extra_sections},
      {"not read, no file, nothing changed: none is made", 0, 0, "", "", 0, 0, false, "", "(no file)"},
      {"not read, folder chosen: the stored switches stay", 0, 1, "/chosen", "", 0, 0, false, extra_sections,
       Expected("/chosen", true, true)},
      {"not read, switches set: the stored folder stays", 0, 0, "", "", 1, 0, true, Expected("/old", false, true),
       Expected("/old", true, false)},
  };
  for (const CloseCase& check : cases) {
    SetUp();
    if (!check.before.empty()) WriteSettings(check.before);
    {
      std::lock_guard lock(shared_state_lock);
      settings_read = check.read_at_start;
      favourite_dir = GbkText(std::string_view(check.folder_in_use));
      stored_favourite_dir = GbkText(std::string_view(check.stored_folder));
      search_quick_find = check.search_on;
      sets_quick_find = check.sets_on;
      search_quick_find_chosen = sets_quick_find_chosen = check.switches_chosen;
      favourite_dir_changed = check.folder_chosen;
    }
    SaveSettingsAndCleanUp(EventArgs{});
    EXPECT_EQ(ReadSettings(), check.after) << check.name;
  }
}

TEST_F(SettingsFileTest, NotReadWithoutAFileAChosenSwitchStoresTheDefaultFolderBesideIt) {
  {
    std::lock_guard lock(shared_state_lock);
    sets_quick_find = true;
    sets_quick_find_chosen = true;
  }
  SaveSettingsAndCleanUp(EventArgs{});
  EXPECT_EQ(ReadSettings(), Expected(run_dir_ + "/\xce\xd2\xb5\xc4\xca\xd5\xb2\xd8", false, true));  // /我的收藏
}

// The close's write has no one to report to but the log: a file it cannot write (a folder
// stands under its name) is one warning naming the file and the reason; a written one is none.
TEST_F(SettingsFileTest, ACloseThatCannotWriteTheFileSaysSoOnceInTheLog) {
  {
    std::lock_guard lock(shared_state_lock);
    settings_read = true;
    favourite_dir = "/pictures";
  }
  LogCapture capture;
  SaveSettingsAndCleanUp(EventArgs{});
  EXPECT_TRUE(LogCapture::Take().empty());
  ASSERT_EQ(ReadSettings(), Expected("/pictures", false, false));

  fs::remove(SettingsPath());
  fs::create_directories(SettingsPath() / "in the way");
  SaveSettingsAndCleanUp(EventArgs{});
  const std::vector<LoggedLine> lines = LogCapture::Take();
  fs::remove_all(SettingsPath());
  const std::string text = ExpectOneWarning(lines, "memefinder.settings");
  EXPECT_NE(text.find(SettingsPath().string() + " could not be written: "), std::string::npos) << text;
  EXPECT_NE(text.find(std::generic_category().message(EISDIR)), std::string::npos) << text;
}

TEST_F(SettingsFileTest, CloseDeletesTheTemporaryGifFilesOfThisRunAndNothingElse) {
  const fs::path earlier = fs::path(run_dir_) / "earlier", later = fs::path(run_dir_) / "later";
  fs::create_directories(earlier);
  fs::create_directories(later);
  const ByteArray gif("GIF89a-bytes");
  EXPECT_EQ(WriteGifCacheFile(GbkText(earlier.string()), gif), GbkText(earlier.string()) + "/缓存1.gif"_gbk);
  EXPECT_EQ(WriteGifCacheFile(GbkText(later.string()), gif), GbkText(later.string()) + "/缓存2.gif"_gbk);
  for (const GbkText& path : {GbkText(earlier.string()) + "/缓存1.gif"_gbk, GbkText(later.string()) + "/缓存2.gif"_gbk,
                              GbkText(later.string()) + "/缓存9.gif"_gbk}) {
    gif_cache_files.Append(path);  // the last one is already gone
  }
  ASSERT_TRUE(FileWrite(GbkText(later.string()) + "/缓存3.gif"_gbk, ByteArray("the user's own")));

  SaveSettingsAndCleanUp(EventArgs{});

  EXPECT_FALSE(fs::exists(earlier / "缓存1.gif"));
  EXPECT_FALSE(fs::exists(later / "缓存2.gif"));
  EXPECT_TRUE(fs::exists(later / "缓存3.gif"));
}

// A child saves the settings (and favourites) in a loop and is killed at random moments of its
// first three rounds, at the pace the saves have on this disk; the settings file is always one
// whole version, and every favourite holds all its bytes.
TEST_F(SettingsFileTest, AKillDuringTheSaveLoopNeverLeavesATornFile) {
  const fs::path favourites = fs::path(run_dir_) / "favourites";
  fs::create_directories(favourites);
  const GbkText settings = settings_file::Path();
  const settings_file::Values first{GbkText(std::string(3000, 'a')), true, false};
  const settings_file::Values second{GbkText(std::string(5000, 'b')), false, true};
  const ByteArray picture(std::string(200000, 'p'));
  ASSERT_TRUE(settings_file::Write(settings, first));

  std::mt19937 random(12345);
  saving_child::SavePace pace;
  for (int round = 0; round < 20; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const saving_child::Clock::time_point started = saving_child::Clock::now();
    saving_child::Child child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      ::close(pipe_fds[0]);
      for (int i = 0;; ++i) {
        settings_file::Write(settings, i % 2 == 0 ? second : first);
        SaveFavouriteFile(GbkText(favourites.string()), picture);
        saving_child::Say(pipe_fds[1], "saved");
      }
    }
    ::close(pipe_fds[1]);
    child.pipe_fd = pipe_fds[0];
    if (pace.Known()) {
      std::uniform_int_distribution<saving_child::Clock::rep> moment(0, 3 * pace.Period().count());
      child.ReadUntil(started + saving_child::Clock::duration(moment(random)));
    } else {
      child.ReadUntil(started + saving_child::kHang, 4);  // the pace is learnt from a few rounds
    }
    ::kill(child.pid, SIGKILL);
    const saving_child::Clock::duration lived = saving_child::Clock::now() - started;
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    child.ReadToEnd();
    std::vector<saving_child::Clock::time_point> saves;
    for (const auto& [line, when] : child.lines) saves.push_back(when);
    pace.Learn(saves, lived);
    ASSERT_TRUE(pace.Known()) << "the first child did not save four times in " << saving_child::kHang.count() << " s";

    const std::string now = ReadSettings();
    EXPECT_TRUE(now == settings_file::Text(first).Bytes() || now == settings_file::Text(second).Bytes())
        << "round " << round << ": " << now.size() << " bytes";
    for (const auto& entry : fs::directory_iterator(favourites)) {
      if (entry.path().extension() != ".jpg") continue;  // a half-written file under its temporary name
      EXPECT_EQ(fs::file_size(entry.path()), picture.Bytes().size()) << entry.path();
    }
  }
}

}  // namespace
