// Power lost while the program saves: a child saves favourites and rewrites the settings file
// as fast as it can and is killed (SIGKILL) at a random moment, round after round. Every
// settings file left parses, every favourite the child had saved is there whole, no file
// under a favourite's name is torn, and what the killed writes left beside them can be told
// apart and removed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/actions/favourites_files.h"
#include "app/actions/settings_file.h"
#include "program_child.h"
#include "runtime/services/files.h"

namespace {

using program_child::IsGoodSettingsFile;
using program_child::ReadFile;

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

// The child: from save number first on, a favourite, then the settings naming that save, and
// a line on the pipe once each favourite is saved.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int first, int report_fd) {
  const GbkText folder_text(folder.string());
  const GbkText settings_path((folder.parent_path() / "QX_scdz.ini").string());
  for (int n = first;; ++n) {
    const GbkText saved = SaveFavouriteFile(folder_text, ByteArray(Picture(n)));
    if (saved.IsEmpty()) _exit(2);
    const std::string line = saved.Bytes() + "\n";
    if (write(report_fd, line.data(), line.size()) < 0) _exit(3);
    settings_file::Write(settings_path, {GbkText(folder.string() + "/" + std::to_string(n)), n % 2 == 0, n % 3 == 0});
  }
}

TEST(PowerLossTest, EveryFileLeftIsWholeAndNoSavedFavouriteIsLost) {
  char root_template[] = "/tmp/memefinder-power-XXXXXX";
  ASSERT_NE(mkdtemp(root_template), nullptr);
  const std::filesystem::path root = root_template;
  const std::filesystem::path folder = root / "favourites";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(settings_file::Write(GbkText((root / "QX_scdz.ini").string()), {GbkText(folder.string()), false, false}));

  std::mt19937 random(2026);
  std::set<std::string> reported;
  int next = 0;
  for (int round = 0; round < 200; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipe_fds[0]);
      SaveForever(folder, next, pipe_fds[1]);
    }
    close(pipe_fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    std::string lines;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
    for (std::size_t end; (end = lines.find('\n')) != std::string::npos; lines.erase(0, end + 1)) {
      reported.insert(lines.substr(0, end));
    }

    const std::string settings = ReadFile(root / "QX_scdz.ini");
    ASSERT_TRUE(IsGoodSettingsFile(settings)) << "round " << round << ": a torn settings file";

    // Numbers go on past every picture that may have been written, so no two saves share one.
    int highest = next;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const bool favourite = name.size() > 4 && name.compare(name.size() - 4, 4, ".gif") == 0;
      if (!favourite) continue;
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
