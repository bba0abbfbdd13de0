// The end of the program: the message loop ends with the last window, the exit callbacks
// run on the window thread, and the process ends at once even while workers are blocked.
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <unistd.h>

#include "runtime_fixture.h"
#include "tests/support/message_box.h"
#include "tests/support/wait_until.h"
#include "tests/web/gallery_fixture.h"
#include "web/page_request.h"

namespace {

constexpr WindowId kMain = 1;
constexpr WindowId kWorkerWindow = 2;
constexpr ControlId kLabel = 10, kTimer = 11;

std::atomic<int> workers_waiting{0};
std::atomic<int> writes_done{0};
std::atomic<bool> box_released{false};
std::atomic<bool> sleep_released{false};
std::thread::id entry_thread;

// The workers a real program may have when it closes: one inside a request that does not
// know about the run time (a stall), one waiting for a box, one writing properties over and
// over, one running a modal window, one sleeping.
void StartBlockedWorkers() {
  ThreadStart([] {
    ++workers_waiting;
    std::this_thread::sleep_for(std::chrono::hours(1));
  });
  ThreadStart([] {
    ++workers_waiting;
    MessageBoxShow(GbkText("?"), MessageBoxButtons::kOkCancel);
    box_released = true;
  });
  ThreadStart([] {
    ++workers_waiting;
    for (int i = 0;; ++i) {
      PropertyWrite(kMain, kLabel, Property::kCaption, GbkText(std::to_string(i)));
      ++writes_done;
    }
  });
  ThreadStart([] {
    ++workers_waiting;
    WindowLoad(kWorkerWindow, /*modal=*/true);
    for (;;) ThreadSleep(1000);
  });
  ThreadStart([] {
    ++workers_waiting;
    ThreadSleep(3600 * 1000);
    sleep_released = true;
  });
}

// Closes both windows once every worker is waiting.
bool CloseWhenAllWait(const EventArgs&) {
  if (workers_waiting.load() < 5 || OpenBox() == nullptr || !WindowIsLoaded(kWorkerWindow)) return true;
  // The rest must not hang: a process still alive then dies of the alarm, which leaves the
  // exit callback's wait for the workers its whole hang bound to report what it saw.
  alarm(2 * kHangBound.count());
  WindowDestroy(kWorkerWindow);
  WindowDestroy(kMain);
  return true;
}

const ControlDescription kMainControls[] = {
    {.number = kLabel, .name = "label", .kind = ControlKind::kLabelEx, .left = 8, .top = 8, .width = 200, .height = 24},
    {.number = kTimer, .name = "timer", .kind = ControlKind::kTimer, .visible = false, .timer_period = 20},
};
const EventBinding kMainEvents[] = {
    {kWindowItself, EventKind::kCreated, [](const EventArgs&) { return StartBlockedWorkers(), true; }},
    {kTimer, EventKind::kPeriodic, CloseWhenAllWait},
};
const WindowDescription kMainWindow = Describe(kMain, kMainControls, kMainEvents);
const WindowDescription kWorkerWindowDescription = Describe(kWorkerWindow, {});
const WindowDescription* const kWindows[] = {&kMainWindow, &kWorkerWindowDescription};

// Runs once the end has begun: the blocked workers are released, and a worker's later
// calls return at once (the writer goes on writing although nothing serves its writes). A
// worker still blocked after the hang bound is taken to stay blocked.
void ReportExit() {
  const int writes_at_end = writes_done.load();
  const bool released = WaitUntil(
      [&] { return box_released && sleep_released && writes_done.load() > writes_at_end + 100; },
      std::chrono::milliseconds(10));
  std::fprintf(stderr, "exit callbacks ran %s; workers %s\n",
               std::this_thread::get_id() == entry_thread ? "on the window thread" : "elsewhere",
               released ? "released" : "still blocked");
}

int ProgramEntry() {
  entry_thread = std::this_thread::get_id();
  RuntimeStart(kWindows);
  ExitCallbackRegister(ReportExit);
  StartWindowLoad(kMain);
  MessageLoopRun();
  return 0;
}

char program[] = "program_end_threads_test";
char* program_argv[] = {program, nullptr};

TEST(ProgramEndDeathTest, EndsAtOnceWithWorkersBlockedAndRunsTheExitCallbacksOnTheWindowThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RuntimeRunProgram(1, program_argv, ProgramEntry), ::testing::ExitedWithCode(0),
              "exit callbacks ran on the window thread; workers released");
}

// A handler on the window thread waits in a request that never answers; the window is closed
// meanwhile (the close is dispatched when the request lets window messages run after its
// time-out). The handler would go on with a second stalled request of two minutes, as a
// paging handler goes on to its pictures: the program must end as soon as the window has
// gone, with the window's close-time handler run.
std::string stall_url;
std::atomic<bool> settings_written{false};

bool RequestTwiceWhileClosing(const EventArgs&) {
  static bool started = false;
  if (started) return true;
  started = true;
  alarm(20);  // lingering into the second request's wait dies of the alarm
  QTimer::singleShot(100, [] { WindowDestroy(kMain); });
  HttpRequestOptions short_wait;
  short_wait.timeout_seconds = 1;
  WinHttpRequest(GbkText(stall_url), short_wait);
  HttpRequestOptions long_wait;
  long_wait.timeout_seconds = 120;
  WinHttpRequest(GbkText(stall_url), long_wait);
  std::fprintf(stderr, "the handler went on after its window had gone\n");
  return true;
}

const EventBinding kStallingEvents[] = {
    {kWindowItself, EventKind::kWillBeDestroyed, [](const EventArgs&) { return settings_written = true, true; }},
    {kTimer, EventKind::kPeriodic, RequestTwiceWhileClosing},
};
const WindowDescription kStallingWindow = Describe(kMain, kMainControls, kStallingEvents);
const WindowDescription* const kStallingWindows[] = {&kStallingWindow};

int StallingEntry() {
  RuntimeStart(kStallingWindows);
  ExitCallbackRegister([] { std::fprintf(stderr, "ended; settings %s\n", settings_written ? "written" : "lost"); });
  StartWindowLoad(kMain);
  MessageLoopRun();
  return 0;
}

TEST(ProgramEndDeathTest, EndsWhenTheLastWindowGoesWhileAHandlerWaitsInAStalledRequest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again from its start: it takes the parent's server from the
  // environment, since a server of its own would outlive it and hold the death test's pipe.
  if (const char* inherited = std::getenv("MEMEFINDER_TEST_STALL_URL")) {
    stall_url = inherited;
  } else {
    stall_url = Gallery().HttpUrl("/fault/stall-headers?ms=300000");
    setenv("MEMEFINDER_TEST_STALL_URL", stall_url.c_str(), 1);
  }
  EXPECT_EXIT(RuntimeRunProgram(1, program_argv, StallingEntry), ::testing::ExitedWithCode(0),
              "ended; settings written");
}

// In-process runs, ended by RuntimeTeardownForTests.
class MessageLoopTest : public RuntimeTest {};

std::atomic<bool> worker_window_loaded{false};
std::atomic<bool> release_worker{false};

TEST_F(MessageLoopTest, RunsWhileAWindowLoadedByAWorkerRemains) {
  const WindowDescription plain = Describe(kMain, {});
  Start({&plain, &kWorkerWindowDescription});
  ASSERT_TRUE(WindowLoad(kMain));
  worker_window_loaded = false;
  release_worker = false;
  ASSERT_TRUE(ThreadStart([] {
    WindowLoad(kWorkerWindow);
    worker_window_loaded = true;
    while (!release_worker.load()) {
      EventsPump();
      ThreadSleep(1);
    }
  }));
  ASSERT_TRUE(PumpUntil([] { return worker_window_loaded.load(); }));
  bool main_gone_while_looping = false;
  QTimer::singleShot(0, [&] {
    WindowDestroy(kMain);
    main_gone_while_looping = !WindowIsLoaded(kMain);
    // The worker's window keeps the loop running until it goes too.
    QTimer::singleShot(50, [] { WindowDestroy(kWorkerWindow); });
  });
  MessageLoopRun();
  release_worker = true;
  EXPECT_TRUE(main_gone_while_looping);
  EXPECT_FALSE(WindowIsLoaded(kWorkerWindow));
}

TEST_F(MessageLoopTest, ReturnsAtOnceWithoutWindows) {
  Start({&kMainWindow});
  MessageLoopRun();
}

}  // namespace
