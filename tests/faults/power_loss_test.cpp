// Power lost while the program saves: a child saves favourites and rewrites the settings file
// as fast as it can and is killed (SIGKILL), round after round, at moments that follow its own
// pace, however long a save takes on this disk: as one of its writes begins, or at a random
// moment of its first saves. Every settings file left parses, every favourite the child had
// saved is there whole, no file under a favourite's name is torn, and what the killed writes
// left beside them can be told apart and removed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/actions/favourites_files.h"
#include "app/actions/settings_file.h"
#include "program_child.h"
#include "runtime/services/files.h"
#include "saving_child.h"

namespace {

using program_child::IsGoodSettingsFile;
using program_child::ReadFile;
using saving_child::Child;
using saving_child::Clock;
using saving_child::kHang;
using saving_child::Say;

// The picture of save number n: a GIF's signature, then n, then filler, long enough that a
// kill often lands inside its write; whole only when its last line is there.
std::string Picture(int n) {
  std::string bytes = "GIF89a#" + std::to_string(n) + "#";
  bytes.resize(48 * 1024 + (n % 7) * 1000, static_cast<char>('a' + n % 26));
  return bytes + "#end" + std::to_string(n);
}

int PictureNumber(const std::string& bytes) {
  if (bytes.rfind("GIF89a#", 0) != 0) return -1;
  return std::atoi(bytes.c_str() + 7);
}

// What the child says as a favourite's write begins; once it is saved, it gives its path.
constexpr std::string_view kSaving = "saving";

// The child: from save number first on, a favourite, then the settings naming that save, with
// a line on the pipe as each favourite's write begins and once it is saved (as the settings'
// write begins).
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int first, int report_fd) {
  const GbkText folder_text(folder.string());
  const GbkText settings_path((folder.parent_path() / "QX_scdz.ini").string());
  for (int n = first;; ++n) {
    Say(report_fd, kSaving);
    const GbkText saved = SaveFavouriteFile(folder_text, ByteArray(Picture(n)));
    if (saved.IsEmpty()) _exit(2);
    Say(report_fd, saved.Bytes());
    settings_file::Write(settings_path, {GbkText(folder.string() + "/" + std::to_string(n)), n % 2 == 0, n % 3 == 0});
  }
}

// The times at which a child said it had saved a favourite.
std::vector<Clock::time_point> SaveTimes(const Child& child) {
  std::vector<Clock::time_point> times;
  for (const auto& [line, when] : child.lines) {
    if (line != kSaving) times.push_back(when);
  }
  return times;
}

TEST(PowerLossTest, EveryFileLeftIsWholeAndNoSavedFavouriteIsLost) {
  char root_template[] = "/tmp/memefinder-power-XXXXXX";
  ASSERT_NE(mkdtemp(root_template), nullptr);
  const std::filesystem::path root = root_template;
  const std::filesystem::path folder = root / "favourites";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(settings_file::Write(GbkText((root / "QX_scdz.ini").string()), {GbkText(folder.string()), false, false}));

  std::mt19937 random(2026);
  saving_child::SavePace pace;
  std::set<std::string> reported;
  std::map<std::string, std::pair<std::filesystem::file_time_type, std::uintmax_t>> whole;  // name: when, size
  int next = 0;
  for (int round = 0; round < 200; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const Clock::time_point started = Clock::now();
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
      close(pipe_fds[0]);
      SaveForever(folder, next, pipe_fds[1]);
    }
    close(pipe_fds[1]);
    child.pipe_fd = pipe_fds[0];
    // The power goes at the child's pace: until that pace is known, once it has saved a few
    // favourites; then in every other round as one of its first writes begins, and in the
    // others at a random moment of its first three saves.
    if (!pace.Known()) {
      child.ReadUntil(started + kHang, 8);
    } else if (round % 2 == 0) {
      child.ReadUntil(started + kHang, std::uniform_int_distribution<std::size_t>(1, 6)(random));
    } else {
      std::uniform_int_distribution<Clock::rep> moment(0, 3 * pace.Period().count());
      child.ReadUntil(started + Clock::duration(moment(random)));
    }
    kill(child.pid, SIGKILL);
    const Clock::duration lived = Clock::now() - started;
    int status = 0;
    waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    child.ReadToEnd();
    pace.Learn(SaveTimes(child), lived);
    ASSERT_TRUE(pace.Known()) << "the first child did not save four favourites in " << kHang.count() << " s";
    for (const auto& [line, when] : child.lines) {
      if (line != kSaving) reported.insert(line);
    }

    const std::string settings = ReadFile(root / "QX_scdz.ini");
    ASSERT_TRUE(IsGoodSettingsFile(settings)) << "round " << round << ": a torn settings file";

    // Numbers go on past every picture that may have been written, so no two saves share one.
    // A file read whole before is read again only when it changed.
    int highest = next;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const bool favourite = name.size() > 4 && name.compare(name.size() - 4, 4, ".gif") == 0;
      if (!favourite) continue;
      const auto [seen, is_new] = whole.try_emplace(name, entry.last_write_time(), entry.file_size());
      if (!is_new && seen->second == std::pair(entry.last_write_time(), entry.file_size())) continue;
      seen->second = {entry.last_write_time(), entry.file_size()};
      const std::string bytes = ReadFile(entry.path());
      const int number = PictureNumber(bytes);
      ASSERT_EQ(bytes, Picture(number)) << "round " << round << ": " << name << " is torn";
      highest = std::max(highest, number + 1);
    }
    next = highest + 1;
  }
  for (const std::string& path : reported) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path << " was saved and is gone";
  }
  EXPECT_GT(reported.size(), 20u) << "the kills came too early to test anything";

  // What the killed writes left beside the files goes at the next start; the files stay.
  RemoveLeftoverWrites(GbkText(folder.string()), IsPictureFileName, 0);
  RemoveLeftoverWrites(GbkText(root.string()), [](const GbkText& name) { return name == GbkText("QX_scdz.ini"); }, 0);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().extension(), ".gif") << entry.path() << " stayed behind";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 2) << "only the settings and the folder";
  for (const std::string& path : reported) EXPECT_TRUE(std::filesystem::exists(path)) << path;
  std::filesystem::remove_all(root);
}

}  // namespace
