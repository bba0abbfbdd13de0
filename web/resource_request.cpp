// The resource request on the libcurl client of http_transfer.h: the header block it
// completes (and hands back through extra_headers), the user agent, the cookie rules and the
// order of its steps are fixed. The answer's status is never judged: an error page comes back
// as its bytes. It lets no window messages run itself; only the transfer's wait on the window
// thread does (http_transfer.h), which keeps the window answering through a grid fill's
// downloads.
#include "web/resource_request.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_ops.h"
#include "web/cookies.h"
#include "web/http_transfer.h"
#include "web/request_failures.h"
#include "web/response_headers.h"
#include "web/text_markers.h"

namespace {

// The room for the header block handed back, a closing zero byte included.
constexpr int32_t kHeaderBufferBytes = 5000;
constexpr std::chrono::milliseconds kConnectTimeout(60000);
constexpr std::chrono::milliseconds kIdleTimeout(60000);

// A resource is fetched, posted to or asked for its head; a PUT fetches it, as any value
// that names no method does.
std::string Verb(RequestMethod method) {
  return RequestVerb(method == RequestMethod::kPut ? RequestMethod::kGet : method);
}

GbkText UserAgent(const GbkText& extra_headers) {
  if (TextFind(extra_headers, "User-Agent:", 1, true) == -1) return "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
  const GbkText agent = TextTrim(TextBetween(extra_headers + "\r\n", "User-Agent:", "\r\n"));
  return agent.IsEmpty() ? ValueAfterColon(extra_headers) : agent;
}

void CompleteHeaderBlock(GbkText& block, const GbkText& url, const GbkText* cookies) {
  if (block.IsEmpty()) {
    block = "Accept: */*";
  } else if (TextFind(block, "Accept:") == -1) {
    block += "\r\nAccept: */*";
  }
  if (TextFind(block, "Referer:") == -1) block += "\r\nReferer: " + url;
  if (TextFind(block, "Accept-Language:") == -1) block += "\r\nAccept-Language: zh-cn";
  if (TextFind(block, "Content-Type:") == -1) block += "\r\nContent-Type: application/x-www-form-urlencoded";
  if (cookies && !cookies->IsEmpty()) {
    block += TextFind(*cookies, "Cookie:") != -1 ? "\r\n" + *cookies : "\r\nCookie: " + *cookies;
  }
}

std::vector<std::string> HeaderLines(const GbkText& block) {
  std::vector<std::string> lines;
  for (const GbkText& line : TextSplit(block, "\r\n")) {
    if (TextFind(line, ":") != -1) lines.push_back(line.Bytes());
  }
  return lines;
}

// The header block handed back (out_headers, and the cookies read from it): the answer's raw
// block when it fits in kHeaderBufferBytes with a closing zero byte; otherwise, and when no
// answer came, that many spaces: a text of bounded length in which no header line, and so no
// cookie, is found, rather than a block cut off in the middle of a line.
GbkText HeadersInBuffer(const TransferResult& answer) {
  if (!answer.answered || static_cast<int64_t>(answer.raw_headers.size()) + 1 > kHeaderBufferBytes) {
    return TextOfSpaces(kHeaderBufferBytes);
  }
  return GbkText(answer.raw_headers);
}

// Whether the address can be asked for: one of http or https, or one without a scheme (a
// host and path, taken as http as UrlHost takes it). Any other scheme (file:, ftp:, data:,
// "file:///...?http") names nothing this request may fetch. "host:8080/a" has a port, not a
// scheme: digits follow its colon.
bool IsWebAddress(const GbkText& url) {
  const GbkText lowered = TextToLower(url);
  if (TextLeft(lowered, 7) == "http://" || TextLeft(lowered, 8) == "https://") return true;
  const std::string_view text = lowered.View();
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !(text[0] >= 'a' && text[0] <= 'z')) return true;
  for (char c : text.substr(0, colon)) {
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return true;
  }
  const bool port_follows = colon + 1 < text.size() && text[colon + 1] >= '0' && text[colon + 1] <= '9';
  return port_follows;
}

}  // namespace

ByteArray WinInetRequest(const GbkText& url, const InetRequestOptions& options) {
  const std::string verb = Verb(options.method);
  const bool secure = TextToLower(TextLeft(url, 8)) == "https://";
  const GbkText extra_headers = options.extra_headers ? *options.extra_headers : GbkText();
  auto refused = [&] {
    ReportRequestFailure("download", url, "the client refused the request's settings");
    return ByteArray();
  };

  HttpTransfer transfer;
  if (!transfer.IsOpen() || !transfer.SetUserAgent(UserAgent(extra_headers)) || !transfer.SetProxy(options.proxy)) {
    return refused();
  }
  // Another scheme fails as a request that could not be sent: nothing goes out.
  const bool web_address = IsWebAddress(url);
  if (web_address && !transfer.SetOrigin(secure, UrlHost(url), UrlPort(url))) return refused();
  if (!transfer.SetRequest(verb, UrlPath(url)) || !transfer.SetTimeouts(kConnectTimeout, kIdleTimeout)) {
    return refused();
  }

  GbkText local_block;
  GbkText& block = options.extra_headers ? *options.extra_headers : local_block;
  CompleteHeaderBlock(block, url, options.cookies);

  std::optional<std::string> body;
  if (verb != "GET") {
    ByteArray local_post_bytes;
    ByteArray& post_bytes = options.post_bytes ? *options.post_bytes : local_post_bytes;
    if (post_bytes.IsEmpty()) post_bytes = ByteArray::FromText(options.post_text);
    body = post_bytes.Bytes();
  }
  // A failed send is not looked at: it shows as no body and no header block.
  TransferResult answer;
  if (!web_address) {
    ReportRequestFailure("download", url, "not an http or https address");
  } else if (!transfer.SetHeaderLines(HeaderLines(block))) {
    ReportRequestFailure("download", url, "the client refused the request's header lines");
  } else {
    answer = transfer.Send(body, !options.no_redirect);
    if (answer.failure != TransferFailure::kNone) {
      ReportRequestFailure("download", url, answer.error);
    } else if (answer.status >= 400) {
      ReportRequestFailure("download", url, "HTTP " + StatusTextOfHeaders(GbkText(answer.raw_headers)).ToUtf8());
    }
  }

  const GbkText headers = UnifySetCookieNames(HeadersInBuffer(answer));
  if (options.out_headers) *options.out_headers = headers;

  GbkText received = ReadHeaderLines(headers).cookies;
  if (options.cookies) received = MergeCookies(*options.cookies, received);
  if (options.out_cookies) *options.out_cookies = received;
  return ByteArray(std::move(answer.body));
}
