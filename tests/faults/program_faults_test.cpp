// The whole program in a child process under faults a user meets: a gallery that is down, slow
// or stalls a request the window thread waits in, a machine busy with other work, and a
// settings file that is garbage. The window keeps answering, the close ends the program at
// once rather than after a request's wait, and the settings file it leaves is a good one.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>

#include <algorithm>
#include <optional>
#include <atomic>
#include <random>
#include <sstream>
#include <thread>

#include "app/actions/favourites_files.h"
#include "app/actions/settings_file.h"
#include "program_child.h"
#include "tests/runtime/test_pictures.h"

namespace {

using namespace program_child;

// A loopback port that takes connections (the kernel's backlog) and never answers.
class StallingListener {
 public:
  StallingListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 16);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~StallingListener() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  bool WasConnected() const {
    fcntl(fd_, F_SETFL, O_NONBLOCK);
    const int accepted = accept(fd_, nullptr, nullptr);
    if (accepted < 0) return false;
    close(accepted);
    return true;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

void Override(std::vector<std::pair<std::string, std::string>>& environment, const std::string& name,
              const std::string& value) {
  for (auto& [variable, current] : environment) {
    if (variable == name) current = value;
  }
}

std::string DefaultFolder(const std::filesystem::path& run_dir) {
  return run_dir.string() + ("/我的收藏"_gbk).Bytes();
}

// The child's script state; the script runs again inside its own handlers' waits.
int phase = 0;
long long first_tick = 0, last_tick = 0, longest_gap = 0, second_stage_tick = 0;

void NoteTick() {
  const long long now = NowMs();
  if (first_tick == 0) first_tick = now;
  if (last_tick != 0) longest_gap = std::max(longest_gap, now - last_tick);
  last_tick = now;
}

// A tab press switches the pages at once.
void PressSetsTab() {
  SimulateLeftPress(MainWindow, 按钮_套图);
  Report(PropertyReadInt(MainWindow, 套图夹, Property::kVisible) == 1 ? "tab answered" : "tab ignored");
}

// One processor kept busy by a thread that never sleeps, for as long as it lives; the calling
// thread runs on that processor too, and so does a child it forks meanwhile.
class BusyProcessor {
 public:
  BusyProcessor() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    sched_setaffinity(0, sizeof one, &one);
    spinner_ = std::thread([this, one] {
      sched_setaffinity(0, sizeof one, &one);
      while (!stop_.load(std::memory_order_relaxed)) {
      }
    });
  }
  ~BusyProcessor() {
    stop_ = true;
    spinner_.join();
    sched_setaffinity(0, sizeof before_, &before_);
  }

 private:
  cpu_set_t before_{};
  std::atomic<bool> stop_{false};
  std::thread spinner_;
};

// On a busy machine too. The stalled search would hold the window thread for its whole
// time-out (30 s); the close must begin the program's end long before. Every thread the
// program started must then get the processor to end with it, however low its priority, or
// the closed program stays: on a busy machine the lowest-priority ones may take seconds.
class StalledCloseTest : public ::testing::TestWithParam<bool> {};

TEST_P(StalledCloseTest, ClosingWhileTheWindowThreadWaitsOnAStalledSearchEndsAtOnceWithTheSettingsWritten) {
  const std::filesystem::path run_dir = FreshRunDir();
  const StallingListener stalling;
  std::optional<BusyProcessor> busy;
  if (GetParam()) busy.emplace();
  auto environment = ProgramEnvironment(run_dir);
  Override(environment, "MEMEFINDER_GALLERY_HTTPS", stalling.Url());
  const Outcome outcome = RunProgram(environment, [] {
    if (phase != 0 || !StartupDone()) return;
    phase = 1;
    PropertyWrite(MainWindow, 搜索_搜索框, Property::kText, GbkText("n100"));
    CloseMainWindowIn(300);
    SimulateLeftPress(MainWindow, 搜索_搜索按钮);  // waits in the search's request
    Report("the search returned");
  });
  ASSERT_TRUE(outcome.exited) << "the program lingered after its window went";
  EXPECT_EQ(outcome.code, 0);
  ASSERT_GE(outcome.gone_ms, 0) << "the script never closed the window";
  ASSERT_GE(outcome.ending_ms, 0) << "the program ended without its exit callbacks";
  EXPECT_LT(outcome.ending_ms, kPromptEndMs) << "the close waited for the stalled search";
  EXPECT_FALSE(outcome.Saw("the search returned"));
  EXPECT_TRUE(stalling.WasConnected()) << "the search never asked the stalling server";
  std::string folder;
  EXPECT_TRUE(IsGoodSettingsFile(ReadFile(run_dir / "QX_scdz.ini"), &folder));
  EXPECT_EQ(folder, DefaultFolder(run_dir));
  std::filesystem::remove_all(run_dir);
}

INSTANTIATE_TEST_SUITE_P(Machines, StalledCloseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "busy" : "idle"; });

// Threads of this process at the lowest nice level: the process ends only when every thread
// has, and on a busy machine such a thread waits long for a processor, even to end.
int LowestPriorityThreads() {
  int found = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const std::string stat = ReadFile(task.path() / "stat");
    const std::size_t after_name = stat.rfind(')');
    if (after_name == std::string::npos) continue;
    std::istringstream fields(stat.substr(after_name + 2));
    std::string field;
    for (int n = 3; n <= 19 && fields >> field; ++n) {
      if (n == 19 && field == "19") ++found;
    }
  }
  return found;
}

// A close a little after the last picture was shown, on a busy processor: nothing the pictures
// needed holds the process up, and the settings are written before it ends.
TEST(ProgramFaultsTest, AClosedProgramEndsPromptlyOnABusyProcessor) {
  const std::filesystem::path run_dir = FreshRunDir();
  const BusyProcessor busy;
  const Outcome outcome = RunProgram(ProgramEnvironment(run_dir), [] {
    if (phase == 0) {
      if (!StartupDone() || PropertyReadBytes(MainWindow, ss_图片框8, Property::kPicture).IsEmpty()) return;
      phase = 1;
      first_tick = NowMs();
    }
    if (phase != 1) return;
    const int staying = LowestPriorityThreads();
    if (staying > 0 && NowMs() - first_tick < 10000) return;
    phase = 2;
    Report(staying == 0 ? "no thread at the lowest priority" : std::to_string(staying) + " threads stayed");
    CloseMainWindow();
  });
  ASSERT_TRUE(outcome.exited) << "the program lingered after its window went";
  EXPECT_EQ(outcome.code, 0);
  EXPECT_TRUE(outcome.Saw("no thread at the lowest priority")) << ::testing::PrintToString(outcome.lines);
  ASSERT_GE(outcome.gone_ms, 0) << "the pictures never came";
  ASSERT_GE(outcome.ending_ms, 0) << "the program ended without its exit callbacks";
  EXPECT_LT(outcome.ending_ms, kPromptEndMs);
  EXPECT_TRUE(IsGoodSettingsFile(ReadFile(run_dir / "QX_scdz.ini")));
  std::filesystem::remove_all(run_dir);
}

TEST(ProgramFaultsTest, WithTheGalleryAbsentStartUpEndsWithTheDefaultsAndTheWindowAnswers) {
  const std::filesystem::path run_dir = FreshRunDir();
  auto environment = ProgramEnvironment(run_dir);
  const std::string down = "http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort());
  for (const char* name : {"MEMEFINDER_GALLERY_HTTP", "MEMEFINDER_GALLERY_HTTPS"}) Override(environment, name, down);
  for (const char* name : {"MEMEFINDER_NOTICE_URL", "MEMEFINDER_FORUM_URL", "MEMEFINDER_COUNTER_URL"}) {
    Override(environment, name, down + "/");
  }
  const Outcome outcome = RunProgram(environment, [] {
    if (phase != 0 || !StartupDone()) return;
    phase = 1;
    Report("label " + PropertyReadText(MainWindow, 搜索_页码, Property::kCaption).ToUtf8());
    Report("update " + PropertyReadText(MainWindow, 标签_更新状态, Property::kCaption).ToUtf8());
    PressSetsTab();
    CloseMainWindow();
  });
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  ASSERT_GE(outcome.ending_ms, 0) << "the start-up work never ended";
  EXPECT_LT(outcome.ending_ms, kPromptEndMs);
  EXPECT_TRUE(outcome.Saw("tab answered"));
  EXPECT_TRUE(outcome.Saw("update 检查失败")) << "the update check failed: it must not say up to date";
  std::string folder;
  EXPECT_TRUE(IsGoodSettingsFile(ReadFile(run_dir / "QX_scdz.ini"), &folder));
  EXPECT_EQ(folder, DefaultFolder(run_dir));
  std::filesystem::remove_all(run_dir);
}

// Every answer of the slowed gallery comes this late. A window thread that waited in a request
// would stop answering for as long, many times the longest pause a busy machine makes in its
// timer.
constexpr int kSlowAnswerMs = 20000;
constexpr long long kLongestPauseMs = 5000;

TEST(ProgramFaultsTest, WithTheGallerySlowedTheWindowAnswersThroughoutStartUp) {
  GalleryServer slowed({"--response-delay-ms", std::to_string(kSlowAnswerMs)});
  const std::filesystem::path run_dir = FreshRunDir();
  auto environment = ProgramEnvironment(run_dir);
  Override(environment, "MEMEFINDER_GALLERY_HTTP", slowed.HttpUrl(""));
  Override(environment, "MEMEFINDER_GALLERY_HTTPS", slowed.HttpsUrl(""));
  Override(environment, "MEMEFINDER_NOTICE_URL", slowed.HttpUrl("/"));
  Override(environment, "MEMEFINDER_FORUM_URL", slowed.HttpUrl("/forum"));
  Override(environment, "MEMEFINDER_COUNTER_URL", slowed.HttpUrl("/myutil/count"));
  Override(environment, "MEMEFINDER_CA_FILE", slowed.CaFile());
  const Outcome outcome = RunProgram(environment, [] {
    NoteTick();
    if (phase == 0 && last_tick - first_tick > 1000) {
      phase = 1;
      PressSetsTab();
    } else if (phase == 1 && PropertyReadInt(MainWindow, 搜索_进度条, Property::kProgressPosition) >= 70) {
      // The notice and forum pages came; the start-up waits for the home list's first page.
      phase = 2;
      second_stage_tick = last_tick;
    } else if (phase == 2 && last_tick - second_stage_tick > 1000) {
      phase = 3;
      Report("longest gap " +
             std::string(longest_gap < kLongestPauseMs ? "short" : "long: " + std::to_string(longest_gap)));
      CloseMainWindow();
    }
  });
  ASSERT_TRUE(outcome.exited) << "the program did not end: " << ::testing::PrintToString(outcome.lines);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_TRUE(outcome.Saw("tab answered"));
  EXPECT_TRUE(outcome.Saw("longest gap short")) << ::testing::PrintToString(outcome.lines);
  ASSERT_GE(outcome.ending_ms, 0) << "the script never closed the window";
  EXPECT_LT(outcome.ending_ms, kPromptEndMs);
  std::filesystem::remove_all(run_dir);
}

// Files of the user's own beside the settings file and among the favourites, old and looking
// like a temporary file as they may, come through a whole start, a GIF copied and a favourite
// saved, and the close byte for byte; of the rest, only what killed writes left goes.
TEST(ProgramFaultsTest, AStartAndACloseRemoveOnlyWhatKilledWritesLeftAndNoFileOfTheUsers) {
  namespace fs = std::filesystem;
  const fs::path run_dir = FreshRunDir();
  const fs::path favourites = run_dir / "我的收藏";
  fs::create_directories(favourites);
  const fs::path leftovers[] = {run_dir / ".QX_scdz.ini.memefinder-partial-Ab12Cd",
                                favourites / ".1700000000123.gif.memefinder-partial-Xy12Zz",
                                favourites / ".缓存3.gif.memefinder-partial-Qq0000"};
  const fs::path users[] = {
      run_dir / "QX_scdz.ini.backup",
      run_dir / "QX_scdz.ini.orig01",
      favourites / "1797229808653.gif.backup",
      favourites / "12345.jpg.edited",
      favourites / "1.jpg.abc123",
      favourites / "1700000000123.gif",
      favourites / "1700000000123.gif.Xy12Zz",
      favourites / "缓存1.gif",
      favourites / "notes.txt.Ab12Cd",
      favourites / "1.jpg.memefinder-partial-Ab12Cd",
      favourites / ".1.jpg.MEMEFINDER-PARTIAL-Ab12Cd",
      favourites / ".1.jpg.memefinder-partial-Ab12Cd.jpg",
  };
  for (const auto& path : leftovers) std::ofstream(path) << "part";
  for (const auto& path : users) std::ofstream(path) << "the user's " << path.filename().string();
  // Written an hour ago: no running program is still writing them.
  for (const auto& entry : fs::recursive_directory_iterator(run_dir)) {
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  const Outcome outcome = RunProgram(ProgramEnvironment(run_dir), [] {
    if (phase != 0 || !StartupDone()) return;
    phase = 1;
    PropertyWrite(MainWindow, tt_图片框1, Property::kPicture, GifOfFrames({0, 1}));
    SimulateLeftPress(MainWindow, tt_图片框1);   // onto the clipboard through a temporary GIF
    SimulateRightPress(MainWindow, tt_图片框1);  // into the favourites
    Report("temporary GIFs " + std::to_string(gif_cache_files.Count()));
    CloseMainWindow();
  });
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_TRUE(outcome.Saw("temporary GIFs 1")) << ::testing::PrintToString(outcome.lines);
  for (const auto& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  for (const auto& path : users) EXPECT_EQ(ReadFile(path), "the user's " + path.filename().string()) << path;
  // Beside the user's files: the settings the close wrote, and in the favourites only the one
  // saved; the temporary GIF went at the close.
  std::vector<std::string> added;
  for (const auto& entry : fs::recursive_directory_iterator(run_dir)) {
    if (std::find(std::begin(users), std::end(users), entry.path()) == std::end(users)) {
      added.push_back(entry.path().lexically_relative(run_dir).string());
    }
  }
  std::sort(added.begin(), added.end());
  ASSERT_EQ(added.size(), 3u) << ::testing::PrintToString(added);
  EXPECT_EQ(added[0], "QX_scdz.ini");
  EXPECT_EQ(added[1], "我的收藏");
  const std::string saved = fs::path(added[2]).filename().string();
  EXPECT_EQ(fs::path(added[2]).parent_path(), fs::path("我的收藏"));
  EXPECT_TRUE(saved.front() >= '0' && saved.front() <= '9' && saved.ends_with(".gif") &&
              IsPictureFileName(GbkText::FromUtf8(saved)))
      << saved << " is no favourite";
  EXPECT_EQ(ReadFile(run_dir / added[2]), GifOfFrames({0, 1}).Bytes());
  fs::remove_all(run_dir);
}

// Settings files that are not what the close writes. Each start ends its start-up work and
// the close leaves a good file.
struct HostileSettings {
  const char* name;
  std::string (*bytes)(const std::filesystem::path& run_dir);
  bool default_folder;  // the close stores the default folder (none readable was stored)
};

std::string RandomBytes(std::size_t count) {
  std::mt19937 random(11);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

const HostileSettings kHostileSettings[] = {
    {"binary_garbage", [](const std::filesystem::path&) { return RandomBytes(4096); }, true},
    {"non_gbk_bytes",
     [](const std::filesystem::path&) {
       return ("[收藏]\r\n地址="_gbk).Bytes() + "\x80\xff\x81\x7f\xfe" + ("\r\n[快速找图]\r\n值=\xff\xfe\r\n"_gbk).Bytes();
     },
     false},
    {"fifty_megabytes",
     [](const std::filesystem::path&) {
       std::string bytes;
       bytes.reserve(50u << 20);
       while (bytes.size() < (50u << 20)) bytes += "key=value value value value value value value\r\n";
       return bytes;
     },
     true},
    {"missing_sections", [](const std::filesystem::path&) { return ("地址=/x\r\n值=真\r\n"_gbk).Bytes(); }, true},
    {"folder_that_does_not_exist",
     [](const std::filesystem::path& run_dir) {
       return ("[收藏]\r\n地址="_gbk).Bytes() + (run_dir / "gone" / "deeper").string() + "\r\n";
     },
     false},
    {"folder_not_writable", [](const std::filesystem::path&) { return ("[收藏]\r\n地址=/proc/收藏\r\n"_gbk).Bytes(); }, false},
};

class HostileSettingsTest : public ::testing::TestWithParam<HostileSettings> {};

TEST_P(HostileSettingsTest, StartUpEndsAndTheCloseWritesAGoodFile) {
  const std::filesystem::path run_dir = FreshRunDir();
  {
    std::ofstream out(run_dir / "QX_scdz.ini", std::ios::binary);
    out << GetParam().bytes(run_dir);
  }
  const Outcome outcome = RunProgram(ProgramEnvironment(run_dir), [] {
    if (phase != 0 || !StartupDone()) return;
    phase = 1;
    PressSetsTab();
    CloseMainWindow();
  });
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  ASSERT_GE(outcome.gone_ms, 0) << "the start-up work never ended";
  EXPECT_TRUE(outcome.Saw("tab answered"));
  std::string folder;
  EXPECT_TRUE(IsGoodSettingsFile(ReadFile(run_dir / "QX_scdz.ini"), &folder));
  if (GetParam().default_folder) {
    EXPECT_EQ(folder, DefaultFolder(run_dir));
  }
  std::filesystem::remove_all(run_dir);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileSettingsTest, ::testing::ValuesIn(kHostileSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
