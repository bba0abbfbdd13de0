// Feeds the input as response header lines, the way libcurl hands them over, into the
// collector, then reads the block (and the input itself as a raw block) the way both requests
// do: status text, Set-Cookie names, cookies, location and the cookie merge.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text_ops.h"
#include "web/cookies.h"
#include "web/response_headers.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void ReadAsTheRequestsDo(const GbkText& raw, const GbkText& sent_cookies) {
  const GbkText status = StatusTextOfHeaders(raw);
  Check(status.Length() <= raw.Length());
  const GbkText headers = UnifySetCookieNames(raw);
  Check(headers.Length() == raw.Length());
  int lines = 0;
  const HeaderLineFields fields = ReadHeaderLines(headers, [&] { ++lines; });
  Check(lines == TextSplit(headers, "\r\n").Count());
  Check(fields.cookies.Length() <= headers.Length());
  Check(!fields.location || fields.location->Length() <= headers.Length());
  GbkText sent = sent_cookies;
  GbkText received = fields.cookies;
  MergeCookies(sent, received);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t first_line_end = input.find('\n');
  const GbkText sent_cookies(input.substr(0, first_line_end));

  ResponseHeaderCollector collector;
  for (std::size_t start = 0; start < input.size();) {
    std::size_t end = input.find('\n', start);
    end = end == std::string_view::npos ? input.size() : end + 1;
    collector.AddLine(input.substr(start, end - start));
    start = end;
  }
  const std::string& block = collector.Block();
  Check(block.empty() || block.ends_with("\r\n"));
  Check(!collector.Complete() || block.ends_with("\r\n\r\n"));

  ReadAsTheRequestsDo(GbkText(block), sent_cookies);
  ReadAsTheRequestsDo(GbkText(input), sent_cookies);
  return 0;
}
