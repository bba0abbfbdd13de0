// The page request: one GET (or other verb) of a web page, returned as GBK text.
#pragma once

#include <cstdint>
#include <optional>

#include "base/gbk_text.h"
#include "web/request_method.h"

// Options left out take their defaults; an output is written only when its pointer is set.
// cookies is in and out: supplied (even empty) when the pointer is set.
struct HttpRequestOptions {
  RequestMethod method = RequestMethod::kGet;  // GET, POST, HEAD or PUT; any other value GET
  GbkText post_text;
  GbkText* cookies = nullptr;
  GbkText* out_cookies = nullptr;
  GbkText extra_headers;
  GbkText* out_headers = nullptr;
  bool no_redirect = false;
  GbkText user;
  GbkText password;
  GbkText proxy;
  GbkText proxy_user;
  GbkText proxy_password;
  int32_t timeout_seconds = 0;  // below 1: 30 seconds
  GbkText* out_location = nullptr;
  GbkText* out_status = nullptr;
  ByteArray* out_body = nullptr;
};

GbkText WinHttpRequest(const GbkText& url, const HttpRequestOptions& options = {});
