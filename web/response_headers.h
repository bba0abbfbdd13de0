// Reading a response's raw header block the way both requests do: the status text, the
// cookies it sets and its redirect address. Kept apart from the transfer so that the rules
// can be checked, and fuzzed, without a server.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/gbk_text.h"

// Gathers the header lines that libcurl hands over into the block of the last response:
// its status line and header lines, each ended by CR LF, and the empty line that closes it.
// Interim (1xx) and redirect answers are replaced by the answer that follows them; lines
// after a closed block that start no new answer (chunked trailers) are not part of it.
class ResponseHeaderCollector {
 public:
  void AddLine(std::string_view line);
  void Reset();
  const std::string& Block() const { return block_; }
  // The block of a final answer (status 200 or above) has been closed by its empty line.
  bool Complete() const { return closed_ && status_code_ >= 200; }
  int StatusCode() const { return status_code_; }

 private:
  std::string block_;
  bool closed_ = false;
  int status_code_ = 0;
};

// Bytes 10 onwards of the first line: "HTTP/1.1 200 OK" gives "200 OK"; empty when no CR LF
// follows byte 10.
GbkText StatusTextOfHeaders(const GbkText& raw_headers);

// Every "Set-Cookie", in any letter case, written as "Set-Cookie".
GbkText UnifySetCookieNames(const GbkText& raw_headers);

struct HeaderLineFields {
  GbkText cookies;                  // first name=value of each Set-Cookie line, joined by "; "
  std::optional<GbkText> location;  // value of the last "Location: " line
};

// Walks the lines of a header block (after UnifySetCookieNames), calling after_each_line
// once per line, empty ones included.
HeaderLineFields ReadHeaderLines(const GbkText& headers,
                                 const std::function<void()>& after_each_line = nullptr);
