// Taking a page request's URL apart into what its transfer needs: whether it is secure, the
// host and port it connects to, and the target on its request line. A URL it cannot take
// apart fails the request before any connection (701).
#pragma once

#include <cstdint>
#include <optional>

#include "base/gbk_text.h"

struct PageUrl {
  bool secure = false;
  GbkText host;
  int32_t port = 80;
  // The path and what follows it (query, fragment) as written; "/" when the URL has no
  // path, and then a query after the host is not part of it.
  GbkText object_name;
};

// Empty when the URL does not start with "http://" or "https://" (any letter case), names
// no host, or has a port that is not a number from 0 to 65535 (0 and an empty port: the
// scheme's default).
std::optional<PageUrl> CrackPageUrl(const GbkText& url);
