// The resource request: one download of a picture or other resource as bytes, and the
// URL functions it uses.
#pragma once

#include <cstdint>
#include <optional>

#include "base/gbk_text.h"
#include "web/request_method.h"

struct InetRequestOptions {
  RequestMethod method = RequestMethod::kGet;  // GET, POST or HEAD; any other value (PUT too) GET
  GbkText post_text;
  GbkText* cookies = nullptr;      // in and out; supplied when set
  GbkText* out_cookies = nullptr;
  GbkText* extra_headers = nullptr;  // in and out: on return the whole block sent
  GbkText* out_headers = nullptr;    // 5000 spaces: no answer, or a block of 5000 bytes or more
  bool no_redirect = false;
  ByteArray* post_bytes = nullptr;  // in and out
  GbkText proxy;
};

// Only http and https addresses (or ones without a scheme, taken as http) are fetched; any
// other scheme fails as a request that could not be sent: an empty result. Window messages
// run only while the transfer waits on the window thread (http_transfer.h): the request has
// no points of its own where they run.
ByteArray WinInetRequest(const GbkText& url, const InetRequestOptions& options = {});

GbkText UrlHost(const GbkText& url, bool main_domain_only = false, bool keep_port = false,
                std::optional<int32_t> levels = std::nullopt);
int32_t UrlPort(const GbkText& url);
GbkText UrlPath(const GbkText& url);
GbkText ValueAfterColon(const GbkText& text);
