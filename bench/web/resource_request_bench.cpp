// Eight sequential picture downloads from the local gallery, which waits 20 ms before it
// serves each new connection: the resource request against plain libcurl with one easy
// handle kept alive. Both fetch the same files over one reused connection, so the ratio
// shows what the request's own steps cost on top of the transfer. Plain libcurl runs twice:
// with the resource request's header lines (the same request on the wire, argument 1) and
// with libcurl's own short header (argument 0), since the server's time per header line
// shows in the figures.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "gallery_fixture.h"
#include "web/resource_request.h"

namespace {

using namespace std::string_literals;

GalleryServer& DelayedGallery() {
  static GalleryServer server({"--connection-delay-ms", "20"});
  return server;
}

std::vector<std::string> PictureUrls() {
  std::vector<std::string> urls;
  const char* extensions[] = {"gif", "png", "jpg"};
  for (int i = 1; i <= 8; ++i) {
    urls.push_back(DelayedGallery().HttpUrl("/img/photo/3/" + std::to_string(i) + "." + extensions[(i - 1) % 3]));
  }
  return urls;
}

void WinInetRequestEightPictures(benchmark::State& state) {
  const std::vector<std::string> urls = PictureUrls();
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

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void CurlKeepAliveEightPictures(benchmark::State& state) {
  const bool same_request = state.range(0) != 0;
  const std::vector<std::string> urls = PictureUrls();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  std::string body;
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
  if (same_request) curl_easy_setopt(easy.get(), CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& url : urls) {
      body.clear();
      std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> lines(nullptr, &curl_slist_free_all);
      if (same_request) {
        for (const std::string& line : {"Accept: */*"s, "Referer: " + url, "Accept-Language: zh-cn"s,
                                        "Content-Type: application/x-www-form-urlencoded"s}) {
          lines.reset(curl_slist_append(lines.release(), line.c_str()));
        }
      }
      curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, lines.get());
      curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
      if (curl_easy_perform(easy.get()) != CURLE_OK || body.empty()) state.SkipWithError("download failed");
      bytes += static_cast<int64_t>(body.size());
    }
  }
  state.SetBytesProcessed(bytes);
}

BENCHMARK(WinInetRequestEightPictures)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CurlKeepAliveEightPictures)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
