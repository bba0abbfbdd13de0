// The small URL functions of the resource request. They work on the URL as text, the way the
// request has always taken URLs apart, and never validate it: odd input gives odd parts, not
// an error. Two forms are read right where plain text search went wrong: an IPv6 literal
// keeps its brackets ("[::1]", the form a URL names it by) and only a colon after them starts
// a port; and the host is looked for after the scheme, so "http://h/a" has the path "/a".
#include "base/text_ops.h"
#include "web/resource_request.h"
#include "web/text_markers.h"

namespace {

// The 1-based position where the port's colon may start: after the closing bracket of an
// IPv6 literal, anywhere otherwise.
int32_t PortSearchStart(const GbkText& host) {
  if (TextLeft(host, 1) != "[") return 1;
  const int32_t close = TextFind(host, "]");
  return close == -1 ? host.Length() + 1 : close + 1;
}

bool IsIpv6Literal(const GbkText& host) { return TextLeft(host, 1) == "["; }

GbkText HostWithoutLevels(GbkText u, bool main_domain_only) {
  if (TextRight(u, 1) != "/") u += "/";
  if (TextLeft(u, 8) == "https://") {
    u = TextBetween(u, "https://", "/");
  } else {
    if (TextFind(u, "http://") == -1) u = "http://" + u;
    u = TextBetween(u, "http://", "/");
  }
  if (main_domain_only && !IsIpv6Literal(u)) {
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
    const int32_t colon = TextFind(host, ":", PortSearchStart(host));
    if (colon != -1) host = TextLeft(host, colon - 1);
  }
  return host;
}

int32_t UrlPort(const GbkText& url) {
  const GbkText host = UrlHost(url, false, true);
  const int32_t colon = TextFindReverse(host, ":");
  if (colon != -1 && colon >= PortSearchStart(host)) return ValueToInt(TextMid(host, colon + 1, host.Length()));
  return TextLeft(TextToLower(url), 5) == "https" ? 443 : 80;
}

GbkText UrlPath(const GbkText& url) {
  const GbkText lowered = TextToLower(url);
  int32_t after_scheme = 1;
  if (TextLeft(lowered, 8) == "https://") {
    after_scheme = 9;
  } else if (TextLeft(lowered, 7) == "http://") {
    after_scheme = 8;
  }
  const GbkText host = UrlHost(url);
  const int32_t host_at = TextFind(url, host, after_scheme, true);
  if (host_at == -1) return "/";
  const int32_t slash = TextFind(url, "/", host_at + host.Length());
  if (slash < 1) return "/";
  return TextMid(url, slash, url.Length());
}

GbkText ValueAfterColon(const GbkText& text) {
  const int32_t colon = TextFind(text, ":");
  if (colon == -1) return GbkText();
  return TextTrim(TextMid(text, colon + 1, text.Length()));
}
