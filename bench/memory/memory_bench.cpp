// What the program holds in memory, beside what it must hold:
//  - P5: the peak resident size with both quick-find rings full of 128 pictures of about
//    50 KB and a page of each shown, against the pictures' bytes x 1.5 + 60 MB;
//  - the soak: 2,000 quick-find pages (the two rings in turn, refilled as they empty) and
//    500 grid pages through the filler on the local gallery in one run, with the resident
//    size at the start, the middle and the end. Past the start the rings are full all the
//    time, so any growth is the program's: it is printed against the rings' contents.
// Each figure is printed beside its reference at the end of the run.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/lists/grid_filler.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "app/program_entry.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "bench/suite_figures.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "tests/app/windows_without_created_events.h"
#include "tests/web/gallery_fixture.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

GalleryServer& Gallery() {
  static GalleryServer server;
  return server;
}

// A line of /proc/self/status in bytes: VmRSS now, VmHWM the peak.
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) * 1024.0;
  }
  return 0;
}

void EnsureRunTime() {
  static bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("MEMEFINDER_GALLERY_HTTP", Gallery().HttpUrl("").c_str(), 1);
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow}));
    InitGlobals();
    if (!WindowLoad(MainWindow)) return false;
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kHomeList;
    search_quick_find = sets_quick_find = true;
    return true;
  }();
  if (!started) std::abort();
}

// 256 different JPEGs of about 50 KB: a gradient under fine noise, as photographs are.
const std::vector<ByteArray>& Pictures() {
  static const std::vector<ByteArray> pictures = [] {
    std::vector<ByteArray> made;
    std::mt19937 random(7);
    for (int n = 0; n < 256; ++n) {
      QImage image(400, 400, QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const int noise = static_cast<int>(random() % 48);
          image.setPixel(x, y, qRgb((x + n) % 256, (y * 2 + noise) % 256, (x + y + noise + n * 3) % 256));
        }
      }
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "JPG", 80);
      made.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return made;
  }();
  return pictures;
}

double PicturesBytes() {
  double bytes = 0;
  for (const ByteArray& picture : Pictures()) bytes += picture.Length();
  return bytes;
}

struct QuickFindTab {
  const ListTab& tab;
  PictureRing& ring;
};

// Both rings full, the way the prefetch workers leave them, and a quick-find page shown.
void FillBothRings() {
  const QuickFindTab tabs[] = {{kHomeListTab, search_ring}, {kSetsTab, sets_ring}};
  int next = 0;
  for (const QuickFindTab& quick : tabs) {
    WriteTabState(quick.tab, ListTabState{1, 1, 1000000000});
    RingReset(quick.ring, 100000, 128);
    for (int k = 0; k < 128; ++k) RingPush(quick.ring, Pictures()[next++ % Pictures().size()]);
    PropertyWrite(MainWindow, quick.tab.next_button, Property::kDisabled, int32_t{0});
  }
}

// One quick-find page on the tab, then the ring topped up to 128 again, as a worker would.
void QuickFindPage(const QuickFindTab& quick, int round) {
  SimulateClick(MainWindow, quick.tab.next_button);
  QCoreApplication::processEvents();
  for (int k = 0; k < 8; ++k) RingPush(quick.ring, Pictures()[(round * 8 + k) % Pictures().size()]);
}

// A page of eight of the third list's pictures, from the gallery through the filler.
void GridPage(int round) {
  TextArray urls;
  const char* extensions[] = {"gif", "png", "jpg"};
  for (int k = 1; k <= 8; ++k) {
    urls.Append(GbkText(Gallery().HttpUrl("/img/zz/" + std::to_string(1 + round % 5) + "/" +
                                          std::to_string((round * 8 + k) % 120 + 1) + "." + extensions[k % 3])));
  }
  (void)FillGrid(kEditTab, urls, 1, GridTurn::Take(kEditTab));
  QCoreApplication::processEvents();
}

double peak_bytes = 0;
double soak_rss[3] = {0, 0, 0};

void PeakWithBothRingsFull(benchmark::State& state) {
  EnsureRunTime();
  Pictures();
  for (auto _ : state) {
    FillBothRings();
    QuickFindPage({kHomeListTab, search_ring}, 0);
    QuickFindPage({kSetsTab, sets_ring}, 1);
    peak_bytes = StatusBytes("VmHWM");
  }
  state.counters["peak_MB"] = peak_bytes / kMegabyte;
  state.counters["pictures_MB"] = PicturesBytes() / kMegabyte;
}

void Soak(benchmark::State& state) {
  EnsureRunTime();
  FillBothRings();
  const QuickFindTab tabs[] = {{kHomeListTab, search_ring}, {kSetsTab, sets_ring}};
  for (auto _ : state) {
    soak_rss[0] = StatusBytes("VmRSS");
    for (int half = 0; half < 2; ++half) {
      for (int round = 0; round < 1000; ++round) QuickFindPage(tabs[round % 2], half * 1000 + round);
      if (ReadTabState(kHomeListTab).page != 1 + 500 * (half + 1)) state.SkipWithError("a quick-find page did not show");
      for (int round = 0; round < 250; ++round) GridPage(half * 250 + round);
      soak_rss[half + 1] = StatusBytes("VmRSS");
    }
  }
  state.counters["rss_start_MB"] = soak_rss[0] / kMegabyte;
  state.counters["rss_middle_MB"] = soak_rss[1] / kMegabyte;
  state.counters["rss_end_MB"] = soak_rss[2] / kMegabyte;
}

BENCHMARK(PeakWithBothRingsFull)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double rings = PicturesBytes();
  const double reference = rings * 1.5 + 60 * kMegabyte;
  std::cout << "\nMemory (MB): peak with both rings full " << peak_bytes / kMegabyte << ", the rings' pictures "
            << rings / kMegabyte << "; soak resident size at start " << soak_rss[0] / kMegabyte << ", middle "
            << soak_rss[1] / kMegabyte << ", end " << soak_rss[2] / kMegabyte << "\n";
  PrintSuiteFigure("P5", "peak RSS, both rings full (MB)", peak_bytes / kMegabyte, "pictures x 1.5 + 60 MB",
                   reference / kMegabyte, "<= 1.0");
  PrintSuiteFigure("soak", "RSS growth start->end (MB)", (soak_rss[2] - soak_rss[0]) / kMegabyte,
                   "the rings' pictures", rings / kMegabyte, "<= 1.0");
  PrintSuiteFigure("soak", "RSS growth middle->end (MB)", (soak_rss[2] - soak_rss[1]) / kMegabyte,
                   "the rings' pictures", rings / kMegabyte, "<= 1.0");
  RuntimeTeardownForTests();
  benchmark::Shutdown();
  return 0;
}
