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

// The page at url as GBK text, up to its first zero byte (out_body has every byte), read
// again in the charset that a <meta> tag within its first 1024 bytes declares; a GBK label, or
// one the decoder does not know, leaves it as read. The answer's status is not judged: an
// error page is returned like any other.
// A request that gets no answer returns an empty text, out_status holding its numbered text
// ("700 当前系统不支持WinHttp服务!" to "712 服务器未响应!"), and writes no other output. An
// answer whose body broke off gives what was read, as any answer does: its "713 读取数据失败!"
// goes to the log (request_failures.h), and out_status holds the answer's status ("200 OK").
//
// Where window messages run. Handlers on the window thread make this request in the middle
// of their work (a list page, a result page, the home list on reload or at start), and while
// they wait the window must keep painting, a close must end the program and a second click
// must act at once (README.md, "Where messages run inside a handler"); on return such a
// handler asks whether it still holds its tab's turn (app/lists/grid_turn.h). So the request
// lets them run (EventsPump) at fixed points, all after the transfer is over so that a
// request made at one of them can use its connection:
//   - once after each line of the answer's header block is read;
//   - once after the charset check;
//   - then once for each of the request's nine steps: reading the URL, opening the session,
//     naming the server, forming the request, setting the time-outs, the header block,
//     sending, the answer and the body.
// A request that fails at a step runs them once for each step it entered, that one included
// (701 once, 712 eight times), and nowhere else; one that finds no client (700) or whose
// credentials are refused (706, 707) runs them not at all. A body that broke off counts as
// answered. Besides these points, messages run while the transfer waits on the server
// (http_transfer.h), as often as the wait is long.
GbkText WinHttpRequest(const GbkText& url, const HttpRequestOptions& options = {});
