// Eight sequential picture downloads from the local gallery, which waits 20 ms before it
// serves each new connection: the resource request against plain libcurl with one easy
// handle kept alive. Both fetch the same files over one reused connection, so the ratio
// shows what the request's own steps cost on top of the transfer. Plain libcurl runs twice:
// with the resource request's header lines (the same request on the wire, argument 1) and
// with libcurl's own short header (argument 0), since the server's time per header line
// shows in the figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/curl_reference.h"
#include "bench/delayed_gallery.h"
#include "web/resource_request.h"

namespace {

void WinInetRequestEightPictures(benchmark::State& state) {
  const std::vector<std::string> urls = EightPictureUrls("photo");
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& url : urls) {
      const ByteArray picture = WinInetRequest(GbkText(url));
      if (picture.IsEmpty()) state.SkipWithError("empty picture");
      bytes += picture.Length();
    }
  }
  state.SetBytesProcessed(bytes);
}

// Argument 1 sends the request lines the program sends; 0 libcurl's own short request.
void CurlKeepAliveEightPictures(benchmark::State& state) {
  const std::vector<std::string> urls = EightPictureUrls("photo");
  CurlReference curl(state.range(0) != 0);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& url : urls) {
      const std::string& body = curl.Get(url);
      if (body.empty()) state.SkipWithError("download failed");
      bytes += static_cast<int64_t>(body.size());
    }
  }
  state.SetBytesProcessed(bytes);
}

BENCHMARK(WinInetRequestEightPictures)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CurlKeepAliveEightPictures)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
