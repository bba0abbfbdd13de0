// Takes a URL apart with every option of UrlHost, with UrlPort, UrlPath and ValueAfterColon,
// and as the page request does. The first byte gives the levels value; the rest is the URL.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "web/page_url.h"
#include "web/resource_request.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t levels = static_cast<int8_t>(data[0]);
  const GbkText url(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  for (int options = 0; options < 8; ++options) {
    const std::optional<int32_t> level = options & 4 ? std::optional<int32_t>(levels) : std::nullopt;
    const GbkText host = UrlHost(url, options & 1, options & 2, level);
    Check(host.Length() <= url.Length());
  }
  UrlPort(url);
  const GbkText path = UrlPath(url);
  Check(path == "/" || url.View().ends_with(path.View()));
  Check(ValueAfterColon(url).Length() <= url.Length());

  if (const std::optional<PageUrl> parts = CrackPageUrl(url)) {
    Check(!parts->host.IsEmpty());
    Check(parts->port >= 1 && parts->port <= 65535);
    Check(parts->object_name.View().starts_with('/'));
    Check(url.View().ends_with(parts->object_name.View()) || parts->object_name == "/");
  }
  return 0;
}
