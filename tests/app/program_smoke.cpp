// The program as a whole on a real X display: ProgramEntry starts the run time, shows
// MainWindow at 653x653 with its skin drawn, and returns 0 once the window is destroyed.
// The test drives the running program from a timer on the window thread, installed as the
// application object is made.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "app/program_entry.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "tests/support/wait_until.h"

namespace {

struct Observed {
  int32_t width = 0, height = 0;
  QImage snapshot;
  bool destroyed_by_test = false;
};
Observed observed;

QImage Snapshot() {
  const ByteArray png = WindowSnapshot(WindowHandle(MainWindow));
  QImage image;
  image.loadFromData(png.Data(), png.Length(), "PNG");
  return image;
}

int DistinctColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// Polls until the window has been drawn, records what it shows, then closes it the way the
// close zone does.
void WatchMainWindow() {
  static int attempts = 0;
  if (WindowIsLoaded(MainWindow)) {
    const QImage image = Snapshot();
    if ((!image.isNull() && DistinctColours(image) > 8) || ++attempts > 100) {
      observed.width = PropertyReadInt(MainWindow, kWindowItself, Property::kWidth);
      observed.height = PropertyReadInt(MainWindow, kWindowItself, Property::kHeight);
      observed.snapshot = image;
      observed.destroyed_by_test = true;
      WindowDestroy(MainWindow);
      return;
    }
  }
  QTimer::singleShot(100, WatchMainWindow);
}

void InstallWatcher() { QTimer::singleShot(100, WatchMainWindow); }
Q_COREAPP_STARTUP_FUNCTION(InstallWatcher)

TEST(ProgramSmoke, StartsShowsMainWindowAndEndsWhenClosed) {
  std::atomic<bool> finished = false;
  std::thread watchdog([&] {
    if (!WaitUntil([&] { return finished.load(); }, std::chrono::milliseconds(100))) {
      std::fprintf(stderr, "the program did not show MainWindow and end within the hang bound\n");
      std::_Exit(1);
    }
  });

  const int result = ProgramEntry();
  finished = true;
  watchdog.join();

  EXPECT_EQ(result, 0);
  EXPECT_TRUE(observed.destroyed_by_test);
  EXPECT_FALSE(WindowIsLoaded(MainWindow));
  EXPECT_EQ(observed.width, 653);
  EXPECT_EQ(observed.height, 653);
  ASSERT_FALSE(observed.snapshot.isNull());
  EXPECT_EQ(observed.snapshot.size(), QSize(653, 653));
  EXPECT_GT(DistinctColours(observed.snapshot), 8) << "MainWindow looks blank";
  // The skin's top bar and the selected tab are drawn in the light blue.
  EXPECT_EQ(observed.snapshot.pixelColor(400, 2), QColor(51, 204, 255));
  EXPECT_EQ(observed.snapshot.pixelColor(120, 8), QColor(51, 204, 255));
  RuntimeTeardownForTests();
}

}  // namespace
