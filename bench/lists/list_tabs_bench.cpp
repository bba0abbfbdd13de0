// The list tabs' three figures, each beside what it is measured against, with the ratios
// printed together at the end of one run:
//  - a quick-find next page with a ring of realistic pictures, click to eight pictures in
//    the boxes (and painted), against decoding the same eight at the boxes' size on one
//    thread: the share decoding would take (the boxes take most of it decoded ahead);
//  - ParseImageUrls on a 1 MB list page against a PCRE2-JIT extraction of the same
//    addresses, both on a worker of the run time with nothing pending for its pump;
//  - a page of eight through the grid filler on a gallery that waits 20 ms per new
//    connection, against eight plain libcurl keep-alive downloads of the same files, with
//    libcurl's own short request and with the request lines the program sends (the local
//    gallery's time per header line shows in the figures); the filler's eight requests
//    alone and the eight box writes alone, with nothing and with the stills decoded ahead,
//    beside them.
#include <benchmark/benchmark.h>
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QCoreApplication>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/lists/grid_filler.h"
#include "app/lists/image_urls.h"
#include "app/lists/paging.h"
#include "app/lists/paging_table.h"
#include "app/program_entry.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/pictures.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "bench/curl_reference.h"
#include "bench/delayed_gallery.h"
#include "bench/suite_figures.h"
#include "bench/time_keeping_reporter.h"
#include "runtime/threads.h"
#include "tests/app/windows_without_created_events.h"
#include "tests/web/gallery_fixture.h"
#include "web/resource_request.h"

namespace {

void EnsureRunTime() {
  static bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("MEMEFINDER_GALLERY_HTTP", DelayedGallery().HttpUrl("").c_str(), 1);
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow}));
    InitGlobals();
    return WindowLoad(MainWindow);
  }();
  if (!started) std::abort();
}

// --- quick-find next page ---------------------------------------------------------------

std::vector<ByteArray> RealisticPictures(bool gifs) {
  static std::map<bool, std::vector<ByteArray>> made;
  auto& pictures = made[gifs];
  if (!pictures.empty()) return pictures;
  char folder[] = "/tmp/memefinder-bench-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  const std::string script = std::string(MEMEFINDER_SOURCE_DIR) + "/bench/lists/make_pictures.py";
  if (std::system(("/usr/bin/python3 " + script + " " + folder).c_str()) != 0) std::abort();
  for (int n = 1; n <= 8; ++n) {
    const std::string file = std::string(folder) + (gifs ? "/gif" : "/jpg") + std::to_string(n) + (gifs ? ".gif" : ".jpg");
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    pictures.emplace_back(bytes.str());
  }
  std::system((std::string("rm -rf ") + folder).c_str());
  return pictures;
}

void QuickFindNextPage(benchmark::State& state) {
  EnsureRunTime();
  const std::vector<ByteArray> pictures = RealisticPictures(state.range(0) == 1);
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kHomeList;
    search_quick_find = true;
  }
  WriteTabState(kHomeListTab, ListTabState{1, 1, 1000000000});
  // Fifteen pages ahead keep the ring above half, so no worker starts.
  RingReset(search_ring, 100000, 128);
  for (int page = 0; page < 15; ++page) {
    for (const ByteArray& picture : pictures) RingPush(search_ring, picture);
  }
  PropertyWrite(MainWindow, 搜索_下一页, Property::kDisabled, int32_t{0});
  for (auto _ : state) {
    SimulateClick(MainWindow, 搜索_下一页);
    QCoreApplication::processEvents();  // the boxes painted
    state.PauseTiming();
    for (const ByteArray& picture : pictures) RingPush(search_ring, picture);
    state.ResumeTiming();
  }
  if (PropertyReadBytes(MainWindow, ss_图片框8, Property::kPicture) != pictures[7]) state.SkipWithError("not shown");
}

// The inside of a grid picture box (150x180 within a 2-pixel frame).
const QSize kBoxInside(146, 176);

void DecodeEightPictures(benchmark::State& state) {
  const bool gifs = state.range(0) == 1;
  const std::vector<ByteArray> pictures = RealisticPictures(gifs);
  for (auto _ : state) {
    // A GIF's first frame, as its movie shows it; a still picture at the size the box shows.
    for (const ByteArray& picture : pictures) {
      benchmark::DoNotOptimize(runtime_detail::DecodeKitPictureToFit(picture, gifs ? QSize() : kBoxInside));
    }
  }
}

// --- list page parsing ------------------------------------------------------------------

// About 1 MB of the gallery's list markup: its home-list pages one after another.
const GbkText& MegabytePage() {
  static const GbkText page = [] {
    std::string text;
    for (int site_page = 1; text.size() < 1000000; ++site_page) {
      const std::string path = "/photo/list/?page=" + std::to_string(site_page);
      const std::string body = RawGet(DelayedGallery(), path);
      if (body.empty()) std::abort();
      text += body;
    }
    return GbkText(text);
  }();
  return page;
}

// The same addresses by PCRE2 with JIT: each <img ...> tag, then its first class and
// data-original attributes.
struct JitExtractor {
  pcre2_code* tag;
  pcre2_code* classes;
  pcre2_code* address;
  pcre2_match_data* match;
  JitExtractor() {
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto compile = [&](const char* pattern, uint32_t options) {
      pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options, &error,
                                       &offset, nullptr);
      pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
      return code;
    };
    tag = compile("<img([^>]*)>", PCRE2_CASELESS);
    classes = compile("class=\"([^\"]*)\"", 0);
    address = compile("data-original=\"([^\"]*)\"", 0);
    match = pcre2_match_data_create(4, nullptr);
  }
  std::string_view Group(std::string_view subject) const {
    const PCRE2_SIZE* at = pcre2_get_ovector_pointer(match);
    return subject.substr(at[2], at[3] - at[2]);
  }
  std::vector<std::string> Extract(std::string_view page) const {
    std::vector<std::string> urls;
    PCRE2_SIZE start = 0;
    while (pcre2_jit_match(tag, reinterpret_cast<PCRE2_SPTR>(page.data()), page.size(), start, 0, match, nullptr) > 0) {
      const PCRE2_SIZE* at = pcre2_get_ovector_pointer(match);
      start = at[1];
      const std::string_view body = Group(page);
      if (pcre2_jit_match(classes, reinterpret_cast<PCRE2_SPTR>(body.data()), body.size(), 0, 0, match, nullptr) <= 0) continue;
      const std::string_view class_text = Group(body);
      if (class_text.find("lazy") == std::string_view::npos || class_text.find("image_qx") == std::string_view::npos) continue;
      if (pcre2_jit_match(address, reinterpret_cast<PCRE2_SPTR>(body.data()), body.size(), 0, 0, match, nullptr) <= 0) continue;
      const std::string_view url = Group(body);
      if (!url.empty()) urls.emplace_back(url);
    }
    return urls;
  }
};

// Runs the job on a worker of the run time (ThreadStart) and waits for it.
std::function<void()> worker_job;
std::promise<void>* worker_done = nullptr;
void RunWorkerJob() {
  worker_job();
  worker_done->set_value();
}
void OnRunTimeWorker(std::function<void()> job) {
  std::promise<void> done;
  worker_job = std::move(job);
  worker_done = &done;
  if (!ThreadStart(RunWorkerJob)) std::abort();
  done.get_future().wait();
}

void ParseImageUrlsMegabyte(benchmark::State& state) {
  EnsureRunTime();
  const GbkText& page = MegabytePage();
  OnRunTimeWorker([&] {
    for (auto _ : state) {
      TextArray urls;
      ParseImageUrls(page, urls);
      benchmark::DoNotOptimize(urls);
      if (urls.Count() == 0) state.SkipWithError("no addresses");
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.Length());
}

void Pcre2JitMegabyte(benchmark::State& state) {
  EnsureRunTime();
  const GbkText& page = MegabytePage();
  const JitExtractor jit;
  TextArray ours;
  ParseImageUrls(page, ours);
  if (jit.Extract(page.View()).size() != static_cast<size_t>(ours.Count())) state.SkipWithError("different results");
  OnRunTimeWorker([&] {
    for (auto _ : state) benchmark::DoNotOptimize(jit.Extract(page.View()));
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.Length());
}

// --- a page of eight through the filler -------------------------------------------------

void FillGridEightPictures(benchmark::State& state) {
  EnsureRunTime();
  TextArray urls;
  for (const std::string& url : EightPictureUrls("zz")) urls.Append(GbkText(url));
  for (auto _ : state) (void)FillGrid(kEditTab, urls, 1, GridTurn::Take(kEditTab));
  if (PropertyReadBytes(MainWindow, sc_图片框8, Property::kPicture).IsEmpty()) state.SkipWithError("not shown");
}

// The filler's part that is not transfer: the eight pictures written into the boxes, where
// the run time decodes them.
void BoxWritesEightPictures(benchmark::State& state) {
  EnsureRunTime();
  std::vector<ByteArray> pictures;
  for (const std::string& url : EightPictureUrls("zz")) pictures.push_back(WinInetRequest(GbkText(url)));
  for (auto _ : state) {
    for (int k = 0; k < 8; ++k) PropertyWrite(MainWindow, kEditGrid.boxes[k], Property::kPicture, pictures[k]);
  }
}

// The same writes once the stills were decoded ahead, as the filler leaves them: what remains
// is the GIFs' movies started on the window thread, each decoding its first frame there.
void BoxWritesDecodedAheadEightPictures(benchmark::State& state) {
  EnsureRunTime();
  std::vector<ByteArray> pictures;
  for (const std::string& url : EightPictureUrls("zz")) pictures.push_back(WinInetRequest(GbkText(url)));
  for (auto _ : state) {
    state.PauseTiming();
    for (int k = 0; k < 8; ++k) DecodePictureAhead(MainWindow, kEditGrid.boxes[k], pictures[k]);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the workers done
    state.ResumeTiming();
    for (int k = 0; k < 8; ++k) PropertyWrite(MainWindow, kEditGrid.boxes[k], Property::kPicture, pictures[k]);
  }
}

// The filler's part that is transfer: its eight requests one after another on the window
// thread, nothing decoded or shown.
void RequestsEightPictures(benchmark::State& state) {
  EnsureRunTime();
  const std::vector<std::string> urls = EightPictureUrls("zz");
  for (auto _ : state) {
    for (const std::string& url : urls) {
      if (WinInetRequest(GbkText(url)).IsEmpty()) state.SkipWithError("download failed");
    }
  }
}

// Argument 1 sends the request lines the program sends; 0 libcurl's own short request.
void CurlKeepAliveEightPictures(benchmark::State& state) {
  const std::vector<std::string> urls = EightPictureUrls("zz");
  CurlReference curl(state.range(0) != 0);
  for (auto _ : state) {
    for (const std::string& url : urls) {
      if (curl.Get(url).empty()) state.SkipWithError("download failed");
    }
  }
}

BENCHMARK(QuickFindNextPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeEightPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParseImageUrlsMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pcre2JitMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FillGridEightPictures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BoxWritesEightPictures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BoxWritesDecodedAheadEightPictures)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RequestsEightPictures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CurlKeepAliveEightPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

class RatioReporter : public TimeKeepingReporter {
 public:
  void PrintRatios() const {
    std::cout << "\n";
    Figure("P1", "a page of eight through the filler (ms)", "FillGridEightPictures/real_time",
           "raw curl keep-alive", "CurlKeepAliveEightPictures/0/real_time", "<= 1.2");
    Figure("P1", "a page of eight through the filler (ms)", "FillGridEightPictures/real_time",
           "raw curl keep-alive, the same request lines", "CurlKeepAliveEightPictures/1/real_time", "<= 1.2");
    Figure("P1", "the filler's eight requests alone (ms)", "RequestsEightPictures/real_time",
           "raw curl keep-alive, the same request lines", "CurlKeepAliveEightPictures/1/real_time", "-");
    Figure("P1", "the eight box writes alone, nothing decoded ahead (ms)", "BoxWritesEightPictures/real_time",
           "raw curl keep-alive", "CurlKeepAliveEightPictures/0/real_time", "-");
    Figure("P1", "the eight box writes, the stills decoded ahead (ms)", "BoxWritesDecodedAheadEightPictures/iterations:200/real_time",
           "raw curl keep-alive", "CurlKeepAliveEightPictures/0/real_time", "-");
    Figure("P2", "quick-find next page, eight GIFs (ms)", "QuickFindNextPage/1/real_time", "one frame (ms)", 16.0,
           "<= 1.0");
    Figure("P2", "quick-find next page, eight JPEGs (ms)", "QuickFindNextPage/0/real_time", "one frame (ms)", 16.0,
           "<= 1.0");
    Figure("P2", "decoding eight GIFs' first frames (ms)", "DecodeEightPictures/1/real_time",
           "quick-find next page, GIFs", "QuickFindNextPage/1/real_time", "share");
    Figure("P2", "decoding eight JPEGs at the box size (ms)", "DecodeEightPictures/0/real_time",
           "quick-find next page, JPEGs", "QuickFindNextPage/0/real_time", "share");
    Figure("P3", "PCRE2-JIT extraction of 1 MB (ms)", "Pcre2JitMegabyte/real_time", "ParseImageUrls of 1 MB",
           "ParseImageUrlsMegabyte/real_time", ">= 1.0");
  }

 private:
  void Figure(const char* id, const char* figure, const std::string& name, const char* reference,
              const std::string& reference_name, const char* goal) const {
    PrintSuiteFigure(id, figure, Time(name), reference, Time(reference_name), goal);
  }
  void Figure(const char* id, const char* figure, const std::string& name, const char* reference,
              double reference_value, const char* goal) const {
    PrintSuiteFigure(id, figure, Time(name), reference, reference_value, goal);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  RuntimeTeardownForTests();
  benchmark::Shutdown();
  return 0;
}
