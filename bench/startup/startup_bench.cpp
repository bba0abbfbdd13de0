// A cold start against the local gallery (10 ms before each answer): the run time started, MainWindow loaded and shown
// (its created event starts the start-up work), then the home list's first eight pictures in
// their boxes. Beside it, what the pictures need at the least: the list page and the same
// eight pictures by plain libcurl over one kept-alive connection. The ratio printed at the end
// of the run is (pictures shown - window shown) / raw fetch; the goal is at most 1.2.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/endpoints.h"
#include "app/lists/image_urls.h"
#include "app/program_entry.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "bench/curl_reference.h"
#include "bench/delayed_gallery.h"
#include "bench/suite_figures.h"
#include "bench/time_keeping_reporter.h"
#include "tests/app/fresh_program.h"
#include "tests/web/gallery_fixture.h"
#include "web/page_request.h"

namespace {

using Clock = std::chrono::steady_clock;

// The gallery waits before each answer, as a distant server would. A delay per new connection
// would show only once: the requests keep their connections for the whole process, across the
// cold starts of this benchmark.
constexpr GalleryDelay kDelay = GalleryDelay::kEachAnswer;

// The program's endpoints, all on the local gallery, before anything reads them.
void UseTheGallery() {
  static const bool done = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/memefinder-startup-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    setenv("MEMEFINDER_RUN_DIR", folder, 1);
    PointProgramAtGallery(DelayedGallery(kDelay));
    return true;
  }();
  (void)done;
}

double window_shown_ms = 0;  // the mean of the last run of ColdStart

void ColdStart(benchmark::State& state) {
  UseTheGallery();
  double window_total = 0;
  for (auto _ : state) {
    ResetProgramState();
    const auto start = Clock::now();
    RuntimeStart(AllWindowDescriptions());
    if (!WindowLoad(MainWindow)) state.SkipWithError("no window");
    QCoreApplication::processEvents();
    const auto window_shown = Clock::now();
    while (PropertyReadBytes(MainWindow, ss_图片框8, Property::kPicture).IsEmpty()) {
      QCoreApplication::processEvents();
      if (Clock::now() - start > std::chrono::seconds(30)) {
        state.SkipWithError("the pictures never came");
        break;
      }
    }
    QCoreApplication::processEvents();  // painted
    const auto pictures_shown = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(pictures_shown - start).count());
    window_total += std::chrono::duration<double, std::milli>(window_shown - start).count();
    RuntimeTeardownForTests();  // waits for the start-up worker's last request
  }
  window_shown_ms = window_total / static_cast<double>(state.iterations());
  state.counters["window_shown_ms"] = window_shown_ms;
}

// Argument 1 adds the notice and forum pages that the start-up work reads before the list, in
// the start-up work's order: what the same requests cost with nothing of the program around them.
void CurlListPageAndEightPictures(benchmark::State& state) {
  UseTheGallery();
  TextArray urls;
  ParseImageUrls(WinHttpRequest(GbkText(DelayedGallery(kDelay).HttpUrl("/photo/list/?page=1"))), urls);
  std::vector<std::string> targets;
  if (state.range(0) == 1) targets = {DelayedGallery(kDelay).HttpUrl("/"), DelayedGallery(kDelay).HttpUrl("/forum")};
  targets.push_back(DelayedGallery(kDelay).HttpUrl("/photo/list/?page=1"));
  for (int32_t k = 1; k <= 8 && k <= urls.Count(); ++k) targets.push_back(CompleteImageUrl(urls.At(k)).Bytes());
  if (urls.Count() < 8) state.SkipWithError("no list");
  for (auto _ : state) {
    // A cold start has no connection yet: each round opens one and keeps it for the nine.
    CurlReference curl;
    for (const std::string& url : targets) {
      if (curl.Get(url).empty()) state.SkipWithError("download failed");
    }
  }
}

BENCHMARK(ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CurlListPageAndEightPictures)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The runs' times are in ms, the unit of both benchmarks.
class RatioReporter : public TimeKeepingReporter {
 public:
  void PrintRatios() const {
    const std::map<std::string, double>& times_ms = Times();
    const auto pictures = times_ms.find("ColdStart/iterations:20/manual_time");
    const auto raw = times_ms.find("CurlListPageAndEightPictures/0/real_time");
    const auto raw_all = times_ms.find("CurlListPageAndEightPictures/1/real_time");
    if (pictures == times_ms.end() || raw == times_ms.end() || raw_all == times_ms.end()) {
      std::cout << "\nno ratio: a benchmark did not run\n";
      return;
    }
    std::ostringstream out;
    out.precision(3);
    out << "\nCold start (mean, ms): window shown " << window_shown_ms << ", eight pictures shown "
        << pictures->second << "; raw list page + eight pictures " << raw->second
        << ", with the notice and forum pages before them " << raw_all->second << "\n"
        << "(pictures shown - window shown) / raw list + pictures (goal <= 1.2):     "
        << (pictures->second - window_shown_ms) / raw->second << "\n"
        << "(pictures shown - window shown) / raw notice, forum, list + pictures: "
        << (pictures->second - window_shown_ms) / raw_all->second << "\n";
    std::cout << out.str();
    PrintSuiteFigure("P4", "cold start: pictures shown - window shown (ms)", pictures->second - window_shown_ms,
                     "raw list page + eight pictures", raw->second, "<= 1.2");
    PrintSuiteFigure("P4", "cold start: pictures shown - window shown (ms)", pictures->second - window_shown_ms,
                     "raw notice, forum, list page + eight pictures", raw_all->second, "<= 1.2");
    PrintSuiteFigure("P4", "cold start: window shown (ms)", window_shown_ms, "-", 0, "-");
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
