/*
 * Builds and reads raw response header blocks. ResponseHeaderCollector appends CR LF-ended lines
 * into one block, takes the status code from its first line, and closes the block at the empty
 * line. The free functions then work on such a block: status text, Set-Cookie spelling, then
 * cookies and Location.
 */
#include "web/response_headers.h"

#include <charconv>

#include "base/text_ops.h"
#include "web/text_markers.h"

namespace {

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// "HTTP/1.1 404 Not Found" gives 404; a line with no space, or no digits after it, gives 0.
int StatusCodeOf(std::string_view status_line) {
  const std::size_t space = status_line.find(' ');
  if (space == std::string_view::npos) return 0;
  int code = 0;
  const char* first = status_line.data() + space + 1;
  std::from_chars(first, status_line.data() + status_line.size(), code);
  return code;
}

}  // namespace

void ResponseHeaderCollector::AddLine(std::string_view line) {
  const std::string_view content = WithoutLineEnd(line);
  if (closed_) {
    // After a closed block only a new status line restarts collection, dropping the interim or
    // redirect block; trailer lines are ignored.
    if (!content.starts_with("HTTP/")) return;
    Reset();
  }
  if (block_.empty()) status_code_ = StatusCodeOf(content);
  block_.append(content);
  block_.append("\r\n");
  if (content.empty()) closed_ = true;
}

void ResponseHeaderCollector::Reset() {
  block_.clear();
  closed_ = false;
  status_code_ = 0;
}

GbkText StatusTextOfHeaders(const GbkText& raw_headers) {
  const int32_t line_end = TextFind(raw_headers, "\r\n", 10);
  if (line_end == -1) return GbkText();
  return TextMid(raw_headers, 10, line_end - 10);
}

GbkText UnifySetCookieNames(const GbkText& raw_headers) {
  return TextReplace(raw_headers, "Set-Cookie", "Set-Cookie", true);
}

HeaderLineFields ReadHeaderLines(const GbkText& headers, const std::function<void()>& after_each_line) {
  HeaderLineFields fields;
  for (const GbkText& line : TextSplit(headers, "\r\n")) {
    if (TextFind(line, "Set-Cookie") != -1) {
      const GbkText value = TextFind(line, ";") != -1 ? TextBetween(line, "Set-Cookie:", ";")
                                                       : TextReplace(line, "Set-Cookie:", "", true);
      fields.cookies += TextTrim(value) + "; ";
    }
    if (TextCompareIgnoreCase(TextLeft(line, 10), "Location: ")) fields.location = TextMid(line, 11, line.Length());
    if (after_each_line) after_each_line();
  }
  // Drops the "; " left after the last cookie.
  fields.cookies = TextLeft(fields.cookies, fields.cookies.Length() - 2);
  return fields;
}
