// The page request on the libcurl client of http_transfer.h. Callers see more than the
// page: the numbered failure texts, the header block as it goes out, the status, cookie and
// location rules, the charset step, and the points where window messages run, in their order
// and number (page_request.h).
#include "web/page_request.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <chrono>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/runtime_hooks.h"
#include "base/text_ops.h"
#include "web/cookies.h"
#include "web/http_transfer.h"
#include "web/page_url.h"
#include "web/regex_matcher.h"
#include "web/request_failures.h"
#include "web/response_headers.h"

namespace {

// The step at which a call ended, numbered by how many of the request's steps it entered:
// it lets window messages run that many times before it returns (page_request.h), nine times
// once an answer came. A call that finds no client, or whose credentials are refused, ends
// at no step and lets none run.
enum EndStage : int {
  kNoClient = 0,
  kOptionRefused = 0,
  kUrlStage = 1,
  kSessionStage = 2,
  kConnectionStage = 3,
  kRequestStage = 4,
  kTimeoutStage = 5,
  kHeaderStage = 6,
  kSendStage = 7,
  kResponseStage = 8,
  kAnswered = 9,
};

void PumpEvents(int times) {
  for (int i = 0; i < times; ++i) EventsPump();
}

struct DefaultHeaderLine {
  const char* marker;
  bool ignore_case;
  const char* line;
};

constexpr std::array<DefaultHeaderLine, 6> kDefaultHeaderLines = {{
    {"User-Agent: ", true, "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"},
    {"Accept: ", true, "Accept: text/html, application/xhtml+xml, */*"},
    {"Accept-Encoding: ", true, "Accept-Encoding: gbk, GB2312"},
    {"Accept-Language: ", true, "Accept-Language: zh-cn"},
    {"Content-Type:", false, "Content-Type: application/x-www-form-urlencoded"},
    {"Cache-Control: ", true, "Cache-Control: no-cache"},
}};

GbkText HeaderBlock(const GbkText& extra_headers, const GbkText& cookies) {
  GbkText block = extra_headers.IsEmpty() ? GbkText() : extra_headers + "\r\n";
  for (const DefaultHeaderLine& entry : kDefaultHeaderLines) {
    if (TextFind(block, GbkText::FromCString(entry.marker), 1, entry.ignore_case) == -1) block += GbkText(std::string_view(entry.line)) + "\r\n";
  }
  if (!cookies.IsEmpty() && TextFind(block, "Cookie: ", 1, true) == -1) block += "Cookie: " + cookies + "\r\n";
  return block;
}

std::string TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The lines that go out for a header block. A later line of a name replaces the value of an
// earlier one in its place, so a default line added after the caller's own line of that name
// (Content-Type is looked for in its letter case only) gives it the default value; a line
// with an empty value removes its name; a line that is no header refuses the whole block
// (710).
std::optional<std::vector<std::string>> HeaderLinesReplacing(const GbkText& block) {
  struct Line {
    std::string name;
    std::string key;
    std::string value;
    bool removed = false;
  };
  std::vector<Line> lines;
  for (const GbkText& text : TextSplit(block, "\r\n")) {
    if (text.IsEmpty()) continue;
    const std::string& bytes = text.Bytes();
    const std::size_t colon = bytes.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string name = TrimSpaces(std::string_view(bytes).substr(0, colon));
    if (name.empty()) return std::nullopt;
    std::string key = LowerAscii(name);
    std::string value = TrimSpaces(std::string_view(bytes).substr(colon + 1));
    bool replaced = false;
    for (Line& line : lines) {
      if (line.key == key && !line.removed) {
        line.value = value;
        line.removed = value.empty();
        replaced = true;
      }
    }
    if (!replaced && !value.empty()) lines.push_back({std::move(name), std::move(key), std::move(value)});
  }
  std::vector<std::string> sent;
  for (const Line& line : lines) {
    if (!line.removed) sent.push_back(line.name + ": " + line.value);
  }
  return sent;
}

// The body read again in the named charset, as GBK, a UTF-8 byte order mark dropped; the page
// as first read (undecoded) when the decoder does not know the charset.
GbkText Redecode(const ByteArray& body, const GbkText& charset, const GbkText& undecoded) {
  std::string utf8;
  if (!DecodeCharsetToUtf8(body.Bytes(), charset.Bytes(), &utf8)) return undecoded;
  std::string_view text(utf8);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return GbkText(ConvertCodePage(text, CodePage::kUtf8, CodePage::kGbk));
}

// A page's charset label read as browsers read it (the web's encoding labels): the family of
// GBK labels is what the page already is; ISO-8859-1 and US-ASCII mean windows-1252. The
// decoder's own names are given for those families; any other label goes to it as written.
// (The tag is read up to the first character other than a letter, digit, "_" or "-", so
// labels holding "." or ":" never arrive.)
struct LabelFamily {
  std::initializer_list<std::string_view> labels;
  const char* decoder;  // nullptr: the page stays as read
};

const LabelFamily kLabelFamilies[] = {
    {{"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk"},
     nullptr},
    {{"ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100",
      "iso8859-1", "iso88591", "iso_8859-1", "l1", "latin1", "us-ascii", "windows-1252",
      "x-cp1252"},
     "CP1252"},
    {{"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}, "UTF-8"},
    {{"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}, "BIG5-HKSCS"},
};

// The decoder for a label; nullopt when the page stays as read.
std::optional<GbkText> DecoderForLabel(const GbkText& charset) {
  const GbkText label = TextToLower(charset);
  for (const LabelFamily& family : kLabelFamilies) {
    for (std::string_view name : family.labels) {
      if (label.View() == name) {
        if (family.decoder == nullptr) return std::nullopt;
        return GbkText::FromCString(family.decoder);
      }
    }
  }
  return charset;
}

GbkText DecodeByDeclaredCharset(const ByteArray& body, const GbkText& page) {
  RegexMatcher matcher;
  if (!matcher.Execute("<meta.+?charset=[^\\w]?([-\\w]+)", TextLeft(page, 1024))) return page;
  const GbkText charset = matcher.GetSubmatchText(1, 1);
  GbkText result = page;
  if (!charset.IsEmpty()) {
    if (const std::optional<GbkText> decoder = DecoderForLabel(charset)) result = Redecode(body, *decoder, page);
  }
  EventsPump();
  return result;
}

// Where sending the request stopped: the error text and stage of a failed step, or the answer.
// A failed send keeps the client's own account of it for the log.
struct Sending {
  std::optional<GbkText> error;
  int stage = kAnswered;
  TransferResult answer;
};

Sending Failed(const GbkText& error, int stage, std::string client_error = {}) {
  Sending sending{error, stage, {}};
  sending.answer.error = std::move(client_error);
  return sending;
}

// Why a failed request failed, for the log: the numbered text, and the client's words
// when it has any.
std::string Reason(const GbkText& text, const std::string& client_error) {
  return client_error.empty() ? text.ToUtf8() : text.ToUtf8() + " (" + client_error + ")";
}

// Steps from opening the session to reading the body. The transfer ends here, before the
// request's own points where window messages run, so that a request made at one of them can
// use its connection. (A request a handler makes while the window thread waits inside the
// transfer runs on other connections: http_transfer.h.)
Sending SendRequest(const PageUrl& parts, const HttpRequestOptions& options) {
  HttpTransfer transfer;
  if (!transfer.IsOpen() || !transfer.SetProxy(options.proxy)) {
    return Failed("702 创建WinHttp会话失败!"_gbk, kSessionStage);
  }
  if (!transfer.SetOrigin(parts.secure, parts.host, parts.port)) {
    return Failed("703 创建WinHttp连接失败!"_gbk, kConnectionStage);
  }
  if (!transfer.SetRequest(RequestVerb(options.method), parts.object_name)) {
    return Failed("704 创建WinHttp请求失败!"_gbk, kRequestStage);
  }
  const std::chrono::milliseconds timeout(options.timeout_seconds > 0 ? options.timeout_seconds * 1000LL : 30000);
  if (!transfer.SetTimeouts(timeout, timeout)) return Failed("705 设置超时时间失败!"_gbk, kTimeoutStage);

  if (!options.user.IsEmpty() && !options.password.IsEmpty() &&
      !transfer.SetServerCredentials(options.user, options.password)) {
    return Failed("706 设置服务器凭证失败!"_gbk, kOptionRefused);
  }
  if (!options.proxy_user.IsEmpty() && !options.proxy_password.IsEmpty() &&
      !transfer.SetProxyCredentials(options.proxy_user, options.proxy_password)) {
    return Failed("707 设置代理凭证失败!"_gbk, kOptionRefused);
  }
  // The client keeps no cookies of its own (those given go out in the header block) and
  // follows redirects only when asked to, so nothing between the credentials and the header
  // block can be refused: no failure is numbered 708 or 709.

  const GbkText no_cookies;
  const GbkText block = HeaderBlock(options.extra_headers, options.cookies ? *options.cookies : no_cookies);
  const std::optional<std::vector<std::string>> lines = HeaderLinesReplacing(block);
  if (!lines || !transfer.SetHeaderLines(*lines)) return Failed("710 设置协议头失败!"_gbk, kHeaderStage);

  std::optional<std::string> body;
  if (!options.post_text.IsEmpty()) body = options.post_text.Bytes();
  Sending sending;
  sending.answer = transfer.Send(body, !options.no_redirect);
  if (sending.answer.failure == TransferFailure::kSend) {
    return Failed("711 发送请求失败!"_gbk, kSendStage, sending.answer.error);
  }
  if (sending.answer.failure == TransferFailure::kResponse) {
    return Failed("712 服务器未响应!"_gbk, kResponseStage, sending.answer.error);
  }
  return sending;
}

}  // namespace

GbkText WinHttpRequest(const GbkText& url, const HttpRequestOptions& options) {
  auto fail = [&](const GbkText& text, int stage, const std::string& client_error = {}) {
    ReportRequestFailure("page request", url, Reason(text, client_error));
    if (options.out_status) *options.out_status = text;
    PumpEvents(stage);
    return GbkText();
  };
  if (!HttpClientAvailable()) return fail("700 当前系统不支持WinHttp服务!"_gbk, kNoClient);

  const std::optional<PageUrl> parts = CrackPageUrl(url);
  if (!parts) return fail("701 解析URL地址失败!"_gbk, kUrlStage);

  Sending sending = SendRequest(*parts, options);
  if (sending.error) return fail(*sending.error, sending.stage, sending.answer.error);
  TransferResult& answer = sending.answer;
  const GbkText raw_headers(answer.raw_headers);
  if (answer.failure == TransferFailure::kBody) {
    if (options.out_status) *options.out_status = "713 读取数据失败!"_gbk;
    ReportRequestFailure("page request", url, Reason("713 读取数据失败!"_gbk, answer.error));
  } else if (answer.status >= 400) {
    ReportRequestFailure("page request", url, "HTTP " + StatusTextOfHeaders(raw_headers).ToUtf8());
  }

  if (options.out_headers) *options.out_headers = raw_headers;
  if (options.out_status) *options.out_status = StatusTextOfHeaders(raw_headers);
  const GbkText headers = UnifySetCookieNames(raw_headers);
  if (options.out_headers) *options.out_headers = headers;

  const HeaderLineFields fields = ReadHeaderLines(headers, [] { EventsPump(); });
  GbkText received = fields.cookies;
  if (fields.location && options.out_location) *options.out_location = *fields.location;
  if (options.cookies) MergeCookies(*options.cookies, received);
  if (options.out_cookies) *options.out_cookies = received;

  const ByteArray page_body(std::move(answer.body));
  if (options.out_body) *options.out_body = page_body;
  const GbkText page = DecodeByDeclaredCharset(page_body, page_body.ToText());

  PumpEvents(kAnswered);
  return page;
}
