// The small URL functions of the resource request. They work on the URL as text, the way the
// request has always taken URLs apart, and never validate it: odd input gives odd parts, not
// an error.
#include "base/text_ops.h"
#include "web/resource_request.h"
#include "web/text_markers.h"

namespace {

GbkText HostWithoutLevels(GbkText u, bool main_domain_only) {
  if (TextRight(u, 1) != "/") u += "/";
  if (TextLeft(u, 8) == "https://") {
    u = TextBetween(u, "https://", "/");
  } else {
    if (TextFind(u, "http://") == -1) u = "http://" + u;
    u = TextBetween(u, "http://", "/");
  }
  if (main_domain_only) {
    const TextArray pieces = TextSplit(u, ".");
    if (pieces.Count() > 1) u = pieces.At(pieces.Count() - 1) + "." + pieces.At(pieces.Count());
  }
  return u;
}

GbkText HostByLevels(GbkText u, bool main_domain_only, int32_t levels) {
  u = TextReplace(u, "http://", "");
  u = TextReplace(u, "https://", "");
  const int32_t slash = TextFind(u, "/");
  if (slash != -1) u = TextLeft(u, slash - 1);

  const int32_t length = u.Length();
  int32_t q = length;
  for (int32_t i = 0; i < levels; ++i) q = TextFindReverse(u, ".", q);
  const int32_t r = TextFindReverse(u, ".", q);
  if (main_domain_only) return TextRight(u, length - r);
  if (r != -1) {
    const int32_t s = TextFindReverse(u, ".", r);
    if (s != -1) u = TextRight(u, length - s);
  }
  return u;
}

}  // namespace

GbkText UrlHost(const GbkText& url, bool main_domain_only, bool keep_port, std::optional<int32_t> levels) {
  const GbkText lowered = TextToLower(url);
  GbkText host = levels ? HostByLevels(lowered, main_domain_only, *levels)
                        : HostWithoutLevels(lowered, main_domain_only);
  if (!keep_port) {
    const int32_t colon = TextFind(host, ":");
    if (colon != -1) host = TextLeft(host, colon - 1);
  }
  return host;
}

int32_t UrlPort(const GbkText& url) {
  const GbkText host = UrlHost(url, false, true);
  const int32_t colon = TextFindReverse(host, ":");
  if (colon != -1) return ValueToInt(TextMid(host, colon + 1, host.Length()));
  return TextLeft(TextToLower(url), 5) == "https" ? 443 : 80;
}

GbkText UrlPath(const GbkText& url) {
  const int32_t host_at = TextFind(url, UrlHost(url), 1, true);
  const int32_t slash = TextFind(url, "/", host_at, true);
  if (slash < 1) return "/";
  return TextMid(url, slash, url.Length());
}

GbkText ValueAfterColon(const GbkText& text) {
  const int32_t colon = TextFind(text, ":");
  if (colon == -1) return GbkText();
  return TextTrim(TextMid(text, colon + 1, text.Length()));
}
