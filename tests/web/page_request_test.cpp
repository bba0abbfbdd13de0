/*
 * Tests WinHttpRequest, the page request, against the one gallery server the test program shares
 * (Gallery()), and CrackPageUrl on its own. Fetch points every out field at a Reply whose fields
 * start as "unchanged", so a case can tell which outputs the request wrote; the events pump
 * installed for the suite counts how often the request lets messages run. What went on the wire is
 * read either from /fault/echo, whose body is the request head, or from the server's log through
 * LastLogged. A failure is checked by its status text and by its pump count, which depends on how
 * far the request got.
 */
#include "web/page_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/runtime_hooks.h"
#include "gallery_fixture.h"
#include "web/page_url.h"

namespace {

// Counts calls of the installed events pump. Fetch zeroes it before each request and copies it
// into Reply::pumps. Requests also run on several threads in ThreadsRequestAtTheSameTime, hence
// the atomic.
std::atomic<int> pumped{0};

// Counts CRLF pairs: a block of N lines, each ending in CRLF, counts N. ExpectAnswered matches
// this against the pump calls made per header line.
int CountLines(const GbkText& headers) {
  int lines = 0;
  for (std::size_t at = 0; (at = headers.View().find("\r\n", at)) != std::string_view::npos; at += 2) ++lines;
  return lines;
}

// The "unchanged" defaults are markers. A failed request must leave headers, cookies and body as
// they were, which FailureTest checks. location keeps its marker when the answer has no Location
// header, which AnswerTest compares against.
struct Reply {
  GbkText page;
  GbkText status = "unchanged";
  GbkText headers = "unchanged";
  GbkText cookies = "unchanged";
  GbkText location = "unchanged";
  ByteArray body = ByteArray(std::string("unchanged"));
  int pumps = 0;
};

class PageRequestTest : public ::testing::Test {
 protected:
  // Installed once for the suite and removed after it, so that no later suite calls into this
  // counter.
  static void SetUpTestSuite() { InstallEventsPump([] { ++pumped; }); }
  static void TearDownTestSuite() { InstallEventsPump(nullptr); }
  // Started here rather than for the suite: a failure there would only skip the cases.
  void SetUp() override { ASSERT_NO_THROW(Gallery()); }

  // Overwrites every out pointer in options with the reply's fields. The url goes through Expand,
  // so "{http}", "{https}" and "{closed}" work in it.
  static Reply Fetch(const std::string& url, HttpRequestOptions options = {}) {
    Reply reply;
    options.out_status = &reply.status;
    options.out_headers = &reply.headers;
    options.out_cookies = &reply.cookies;
    options.out_location = &reply.location;
    options.out_body = &reply.body;
    pumped = 0;
    // The counter is reset just before the request, so pumps from an earlier request are not
    // counted.
    reply.page = WinHttpRequest(GbkText(Expand(url)), options);
    reply.pumps = pumped;
    return reply;
  }

  // A request that got an answer lets messages run once per header line, once after the
  // charset test and nine times at the end.
  static void ExpectAnswered(const Reply& reply) {
    // Example: an answer with 5 header lines must give 5 + 1 + 9 = 15 pump calls.
    EXPECT_EQ(reply.pumps, CountLines(reply.headers) + 1 + 9);
  }

  // Builds the echo's expected body: the request line, Host with the plain port that Expand fills
  // in for {http_port}, the given lines, then the blank line.
  static std::string EchoHead(const std::string& request_line, const std::string& lines) {
    return Expand(request_line + "\r\nHost: 127.0.0.1:{http_port}\r\n" + lines + "\r\n");
  }
};

template <typename Case>
class PageRequestCaseTest : public PageRequestTest, public ::testing::WithParamInterface<Case> {};

// Names each instantiated case after its name field.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// The header lines the request adds by default, in this order, right after Host. Several cases
// build their expected head by cutting pieces out of this text.
const std::string kDefaultLines =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
    "Accept: text/html, application/xhtml+xml, */*\r\n"
    "Accept-Encoding: gbk, GB2312\r\n"
    "Accept-Language: zh-cn\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Cache-Control: no-cache\r\n";

// When cookies is nullopt, options.cookies stays null; otherwise its address is passed.
struct HeaderCase {
  const char* name;
  GbkText extra_headers;
  std::optional<GbkText> cookies;
  std::string lines;  // header lines after Host, as they arrive
};

using HeaderBlockTest = PageRequestCaseTest<HeaderCase>;

TEST_P(HeaderBlockTest, ArrivesExactlyAfterHost) {
  const HeaderCase& c = GetParam();
  HttpRequestOptions options;
  options.extra_headers = c.extra_headers;
  // Kept in a local for the whole request because options holds only its address.
  GbkText cookies = c.cookies.value_or(GbkText());
  if (c.cookies) options.cookies = &cookies;
  const Reply reply = Fetch("{http}/fault/echo", options);
  EXPECT_EQ(reply.body.Bytes(), EchoHead("GET /fault/echo HTTP/1.1", c.lines));
  ExpectAnswered(reply);
}

// Own lines come first. An own line matching a default in any letter case suppresses that default,
// as user-agent and ACCEPT show. A non-empty cookie string adds a Cookie line after the defaults,
// an empty one adds none, and an own cookie line suppresses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderBlockTest,
    ::testing::Values(
        HeaderCase{"defaults", "", std::nullopt, kDefaultLines},
        HeaderCase{"extra_lines_first", "X-One: 1\r\nX-Two: 2", std::nullopt, "X-One: 1\r\nX-Two: 2\r\n" + kDefaultLines},
        HeaderCase{"small_letter_user_agent_suppresses_default", "user-agent: Mine", std::nullopt,
                   "user-agent: Mine\r\n" + kDefaultLines.substr(kDefaultLines.find("Accept:"))},
        HeaderCase{"own_accept_kept", "ACCEPT: */*", std::nullopt,
                   "ACCEPT: */*\r\n" + kDefaultLines.substr(0, kDefaultLines.find("Accept:")) +
                       kDefaultLines.substr(kDefaultLines.find("Accept-Encoding:"))},
        // The default content type is added after the own line and, added with replacement,
        // takes over its value.
        HeaderCase{"small_letter_content_type_replaced", "content-type: text/plain", std::nullopt,
                   "content-type: application/x-www-form-urlencoded\r\n" +
                       kDefaultLines.substr(0, kDefaultLines.find("Content-Type:")) +
                       "Cache-Control: no-cache\r\n"},
        HeaderCase{"cookie_line_last", "", GbkText("a=1"), kDefaultLines + "Cookie: a=1\r\n"},
        HeaderCase{"empty_cookies_no_line", "", GbkText(""), kDefaultLines},
        HeaderCase{"own_cookie_line_wins", "cookie: b=2", GbkText("a=1"), "cookie: b=2\r\n" + kDefaultLines}),
    CaseName);

// method is a raw number cast to RequestMethod; head_and_body is everything the echo holds after
// the default lines.
struct BodyCase {
  const char* name;
  int32_t method;
  GbkText post_text;
  std::string head_and_body;  // after the default lines
};

using RequestBodyTest = PageRequestCaseTest<BodyCase>;

// The text goes out whatever the verb, with its length; a POST without text says length 0.
TEST_P(RequestBodyTest, TextSentWithItsLength) {
  HttpRequestOptions options;
  options.method = static_cast<RequestMethod>(GetParam().method);
  options.post_text = GetParam().post_text;
  const Reply reply = Fetch("{http}/fault/echo", options);
  const std::string& echo = reply.body.Bytes();
  // Drops the echo up to the end of the default lines, leaving any Content-Length line, the blank
  // line and the body.
  EXPECT_EQ(echo.substr(echo.find(kDefaultLines) + kDefaultLines.size()), GetParam().head_and_body);
}

// Worked: "a=1&b=2" is 7 bytes, so Content-Length: 7. PUT and even GET send their text the same
// way. A GET without text sends no Content-Length, leaving only the blank line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestBodyTest,
    ::testing::Values(BodyCase{"post", 1, "a=1&b=2", "Content-Length: 7\r\n\r\na=1&b=2"},
                      BodyCase{"post_without_text", 1, "", "Content-Length: 0\r\n\r\n"},
                      BodyCase{"get_with_text", 0, "x=1", "Content-Length: 3\r\n\r\nx=1"},
                      BodyCase{"put", 3, "x=1", "Content-Length: 3\r\n\r\nx=1"},
                      BodyCase{"get_without_text", 0, "", "\r\n"}),
    CaseName);

struct CredentialCase {
  const char* name;
  GbkText user;
  GbkText password;
  bool sent;
};

using CredentialTest = PageRequestCaseTest<CredentialCase>;

// The first check looks for the exact Basic line for "u" and "p". The second makes sure no
// Authorization header of any form goes out when one half of the pair is empty.
TEST_P(CredentialTest, BasicCredentialsOnlyAsAPair) {
  HttpRequestOptions options;
  options.user = GetParam().user;
  options.password = GetParam().password;
  const Reply reply = Fetch("{http}/fault/echo", options);
  EXPECT_EQ(reply.body.Bytes().find("\r\nAuthorization: Basic dTpw\r\n") != std::string::npos, GetParam().sent);
  EXPECT_EQ(reply.body.Bytes().find("Authorization") != std::string::npos, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, CredentialTest,
                         ::testing::Values(CredentialCase{"both", "u", "p", true},
                                           CredentialCase{"user_only", "u", "", false},
                                           CredentialCase{"password_only", "", "p", false}),
                         CaseName);

// The gallery stands in for the proxy: it logs the request line the proxy gets.
TEST_F(PageRequestTest, ProxyGetsTheWholeAddressAndItsCredentials) {
  // The proxy is the gallery's own plain port, so a request to an .invalid host still lands there,
  // and the whole absolute address is logged as its target.
  HttpRequestOptions options;
  options.proxy = GbkText("127.0.0.1:" + std::to_string(Gallery().HttpPort()));
  options.proxy_user = "pu";
  options.proxy_password = "pp";
  Fetch("http://example.invalid/fault/echo?x=1", options);
  EXPECT_EQ(Gallery().LastLogged("target"), "http://example.invalid/fault/echo?x=1");
  const std::string head = Gallery().LastLogged("raw");
  // The logged raw head shows CR and LF as escaped sequences, hence the doubled backslashes. No
  // Proxy-Connection header may be sent.
  EXPECT_NE(head.find("\\r\\nProxy-Authorization: Basic cHU6cHA=\\r\\n"), std::string::npos) << head;
  EXPECT_EQ(head.find("Proxy-Connection"), std::string::npos) << head;
}

// The program hands the authority over at start; a transfer never looks at the variable.
TEST_F(PageRequestTest, HandedOverAuthorityTrustedWithoutTheVariable) {
  // The variable is restored straight after the request, so that later tests and the fixture find
  // it as before.
  const std::string variable = std::getenv("MEMEFINDER_CA_FILE");
  unsetenv("MEMEFINDER_CA_FILE");
  const Reply reply = Fetch("{https}/fault/echo");
  setenv("MEMEFINDER_CA_FILE", variable.c_str(), 1);
  ExpectAnswered(reply);
}

TEST_F(PageRequestTest, CertificateOfAnUnknownAuthorityRefused) {
  // Clearing the handed-over authority leaves the gallery's certificate unknown. It is set back to
  // the gallery's CA straight after the request so that later https tests still trust it.
  SetExtraCaFile("");
  const Reply reply = Fetch("{https}/fault/echo");
  SetExtraCaFile(Gallery().CaFile());
  EXPECT_EQ(reply.status.ToUtf8(), "711 发送请求失败!");
  EXPECT_EQ(reply.page.Bytes(), "");
}

struct VerbCase {
  const char* name;
  int32_t method;
  const char* verb;
};

using VerbTest = PageRequestCaseTest<VerbCase>;

// Numbers 0 to 3 select GET, POST, HEAD and PUT; any other number, above 3 or negative, falls back
// to GET. The verb is read from the server log.
TEST_P(VerbTest, MethodNumberPicksTheVerb) {
  HttpRequestOptions options;
  options.method = static_cast<RequestMethod>(GetParam().method);
  const Reply reply = Fetch("{http}/fault/echo", options);
  EXPECT_EQ(reply.status.Bytes(), "200 OK");
  EXPECT_EQ(Gallery().LastLogged("method"), GetParam().verb);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerbTest,
                         ::testing::Values(VerbCase{"get", 0, "GET"}, VerbCase{"post", 1, "POST"},
                                           VerbCase{"head", 2, "HEAD"}, VerbCase{"put", 3, "PUT"},
                                           VerbCase{"above_three", 4, "GET"}, VerbCase{"negative", -1, "GET"}),
                         CaseName);

// parts being nullopt means CrackPageUrl must refuse the URL.
struct CrackCase {
  const char* name;
  GbkText url;
  std::optional<PageUrl> parts;
};

class CrackPageUrlTest : public ::testing::TestWithParam<CrackCase> {};

TEST_P(CrackPageUrlTest, SchemeHostPortAndObjectName) {
  const std::optional<PageUrl> parts = CrackPageUrl(GetParam().url);
  ASSERT_EQ(parts.has_value(), GetParam().parts.has_value());
  // Both sides are empty here, and only their presence can be compared.
  if (!parts) return;
  EXPECT_EQ(parts->secure, GetParam().parts->secure);
  EXPECT_EQ(parts->host.Bytes(), GetParam().parts->host.Bytes());
  EXPECT_EQ(parts->port, GetParam().parts->port);
  EXPECT_EQ(parts->object_name.Bytes(), GetParam().parts->object_name.Bytes());
}

// The default port follows the scheme, and an explicit port 0 also takes it. The scheme is matched
// in any letter case, but the host keeps its case. User information is skipped. Query and fragment
// stay in the object name only after a path; with no path the object name is "/". A missing host,
// a port above 65535 or a port that is not a number refuses the URL.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrackPageUrlTest,
    ::testing::Values(
        CrackCase{"http_default_port", "http://h.x/a", PageUrl{false, "h.x", 80, "/a"}},
        CrackCase{"https_default_port", "https://h.x", PageUrl{true, "h.x", 443, "/"}},
        CrackCase{"capital_scheme_port_query_fragment", "HTTPS://H.x:8443/a?b#c", PageUrl{true, "H.x", 8443, "/a?b#c"}},
        CrackCase{"query_without_path_not_sent", "http://h.x?q=1", PageUrl{false, "h.x", 80, "/"}},
        CrackCase{"user_information_skipped", "http://u:p@h.x:81/", PageUrl{false, "h.x", 81, "/"}},
        CrackCase{"bracketed_address", "http://[::1]:81/x", PageUrl{false, "[::1]", 81, "/x"}},
        CrackCase{"port_zero_is_the_default", "https://h.x:0/", PageUrl{true, "h.x", 443, "/"}},
        CrackCase{"no_scheme", "h.x/a", std::nullopt},
        CrackCase{"other_scheme", "ftp://h.x/", std::nullopt},
        CrackCase{"one_slash", "http:/h.x/", std::nullopt},
        CrackCase{"no_host", "http://:80/", std::nullopt},
        CrackCase{"port_too_large", "http://h.x:65536/", std::nullopt},
        CrackCase{"port_not_a_number", "http://h.x:8a/", std::nullopt},
        CrackCase{"empty", "", std::nullopt}),
    CaseName);

struct TargetCase {
  const char* name;
  std::string url;
  std::string target;  // as logged by the server
};

using RequestTargetTest = PageRequestCaseTest<TargetCase>;

// Compared against the target the server logged, so this is what actually arrived.
TEST_P(RequestTargetTest, GoesOnTheWireAsWritten) {
  Fetch(GetParam().url);
  EXPECT_EQ(Gallery().LastLogged("target"), GetParam().target);
}

// Dot segments and the fragment travel unchanged, a space becomes %20, and a query with no path
// before it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestTargetTest,
    ::testing::Values(TargetCase{"path_and_query", "{http}/fault/echo?x=1&y=%7e", "/fault/echo?x=1&y=%7e"},
                      TargetCase{"query_without_path_dropped", "{http}?x=1", "/"},
                      TargetCase{"dot_segments_kept", "{http}/fault/../fault/echo", "/fault/../fault/echo"},
                      TargetCase{"fragment_kept", "{http}/fault/echo#top", "/fault/echo#top"},
                      TargetCase{"space_escaped", "{http}/fault/a b", "/fault/a%20b"}),
    CaseName);

// pumps is the exact number of pump calls, one for each stage the request entered, so it shows
// where the request stopped.
struct FailureCase {
  const char* name;
  std::string url;
  GbkText extra_headers;
  int32_t timeout_seconds;
  GbkText status;
  int pumps;
};

using FailureTest = PageRequestCaseTest<FailureCase>;

// On every failure the page is empty, the status holds the numbered error text, and headers,
// cookies and body keep their markers.
TEST_P(FailureTest, ErrorTextEmptyResultAndOnePumpPerStageEntered) {
  const FailureCase& c = GetParam();
  HttpRequestOptions options;
  options.extra_headers = c.extra_headers;
  options.timeout_seconds = c.timeout_seconds;
  const Reply reply = Fetch(c.url, options);
  EXPECT_EQ(reply.status.ToUtf8(), c.status.ToUtf8());
  EXPECT_EQ(reply.page.Bytes(), "");
  EXPECT_EQ(reply.pumps, c.pumps);
  EXPECT_EQ(reply.headers.Bytes(), "unchanged");
  EXPECT_EQ(reply.cookies.Bytes(), "unchanged");
  EXPECT_EQ(reply.body.Bytes(), "unchanged");
}

// A URL that cannot be parsed stops at the first stage with 701 and one pump. A host that cannot
// be connected to gives 703 after three. A header line without a colon gives 710 after six. A port
// with no listener gives 711 after seven. Any failure to get an answer gives 712 after eight: a
// closed connection, a redirect loop, or a five-second stall under a one-second timeout.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    ::testing::Values(
        FailureCase{"no_scheme", "127.0.0.1/fault/echo", "", 0, "701 解析URL地址失败!"_gbk, 1},
        FailureCase{"unusable_host", "http://a b/", "", 0, "703 创建WinHttp连接失败!"_gbk, 3},
        FailureCase{"header_line_without_colon", "{http}/fault/echo", "no colon", 0, "710 设置协议头失败!"_gbk, 6},
        FailureCase{"nothing_listens", "{closed}/", "", 0, "711 发送请求失败!"_gbk, 7},
        FailureCase{"closed_without_answer", "{http}/fault/close", "", 0, "712 服务器未响应!"_gbk, 8},
        FailureCase{"redirect_loop", "{http}/fault/redirect-loop", "", 0, "712 服务器未响应!"_gbk, 8},
        FailureCase{"answer_later_than_time_out", "{http}/fault/stall-headers?ms=5000", "", 1,
                    "712 服务器未响应!"_gbk, 8}),
    CaseName);

struct TimeoutCase {
  const char* name;
  int32_t timeout_seconds;
  std::string url;
  GbkText status;
};

using TimeoutTest = PageRequestCaseTest<TimeoutCase>;

// Below one second means thirty: an answer after one and a half seconds still arrives.
TEST_P(TimeoutTest, SecondsBelowOneMeanThirty) {
  // A timeout of 0 or below counts as thirty seconds, so a 1.5-second stall is still answered. A
  // timeout of 1 is too short for a 5-second stall.
  HttpRequestOptions options;
  options.timeout_seconds = GetParam().timeout_seconds;
  const Reply reply = Fetch(GetParam().url, options);
  EXPECT_EQ(reply.status.ToUtf8(), GetParam().status.ToUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeoutTest,
    ::testing::Values(TimeoutCase{"zero", 0, "{http}/fault/stall-headers?ms=1500", "200 OK"},
                      TimeoutCase{"negative", -5, "{http}/fault/stall-headers?ms=1500", "200 OK"},
                      TimeoutCase{"five", 5, "{http}/fault/stall-headers?ms=1500", "200 OK"},
                      TimeoutCase{"one", 1, "{http}/fault/stall-headers?ms=5000", "712 服务器未响应!"_gbk}),
    CaseName);

struct PartCase {
  const char* name;
  std::string url;
  std::string body;
};

using PartReadTest = PageRequestCaseTest<PartCase>;

// The read failure's text is replaced by the status of the headers that did arrive.
TEST_P(PartReadTest, KeepsThePartAndTheStatus) {
  // The one-second timeout ends the stalled read. What arrived before it is kept both as body and
  // as page, and the status comes from the headers.
  HttpRequestOptions options;
  options.timeout_seconds = 1;
  const Reply reply = Fetch(GetParam().url, options);
  EXPECT_EQ(reply.status.Bytes(), "200 OK");
  EXPECT_EQ(reply.body.Bytes(), GetParam().body);
  EXPECT_EQ(reply.page.Bytes(), GetParam().body);
  ExpectAnswered(reply);
}

// The reset case gets 100 'r' bytes before the connection drops; the stall case gets ten digits
// before the body stops.
INSTANTIATE_TEST_SUITE_P(Cases, PartReadTest,
                         ::testing::Values(PartCase{"connection_reset", "{http}/fault/reset", std::string(100, 'r')},
                                           PartCase{"body_stalls", "{http}/fault/stall-body?ms=5000", "0123456789"}),
                         CaseName);

struct AnswerCase {
  const char* name;
  std::string url;
  bool no_redirect;
  GbkText status;
  // Goes through Expand before the comparison, so tokens in it match the server's real address.
  std::string location;  // "unchanged" when the answer has none
  GbkText text;          // within the page
};

using AnswerTest = PageRequestCaseTest<AnswerCase>;

TEST_P(AnswerTest, StatusLocationAndPage) {
  const AnswerCase& c = GetParam();
  HttpRequestOptions options;
  options.no_redirect = c.no_redirect;
  const Reply reply = Fetch(c.url, options);
  EXPECT_EQ(reply.status.Bytes(), c.status.Bytes());
  EXPECT_EQ(reply.location.Bytes(), Expand(c.location));
  EXPECT_NE(reply.page.View().find(c.text.View()), std::string_view::npos) << reply.page.ToUtf8();
  ExpectAnswered(reply);
}

// Error statuses still return their pages. Redirects are followed unless no_redirect is set, which
// returns the 302 with its Location. A redirect from https to http is not followed. With two
// Location lines, the later one is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerTest,
    ::testing::Values(
        AnswerCase{"not_found_page_returned", "{http}/fault/status/404", false, "404 Not Found", "unchanged",
                   "404 页面不存在"_gbk},
        AnswerCase{"server_error_page_returned", "{http}/fault/status/500", false, "500 Internal Server Error",
                   "unchanged", "500 服务器内部错误"_gbk},
        AnswerCase{"redirects_followed", "{http}/fault/redirect/3", false, "200 OK", "unchanged", "跳转结束"_gbk},
        AnswerCase{"redirects_followed_over_https", "{https}/fault/redirect/3", false, "200 OK", "unchanged",
                   "跳转结束"_gbk},
        AnswerCase{"redirect_not_followed", "{http}/fault/redirect/3", true, "302 Found",
                   "{http}/fault/redirect/2", "还有3次跳转"_gbk},
        AnswerCase{"never_from_https_to_http", "{https}/fault/to-http", false, "302 Found", "{http}/fault/landed",
                   "转到 http"_gbk},
        AnswerCase{"second_location_line_wins", "{http}/fault/two-locations", true, "302 Found", "/fault/landed",
                   "两个 Location"_gbk}),
    CaseName);

// A 302 answering a POST is followed as a GET without a body: the server logs the method GET and a
// body length of 0.
TEST_F(PageRequestTest, PostRedirectedByFoundFollowedAsGet) {
  HttpRequestOptions options;
  options.method = RequestMethod::kPost;
  options.post_text = "a=1";
  EXPECT_EQ(Fetch("{http}/fault/redirect/1", options).status.Bytes(), "200 OK");
  EXPECT_EQ(Gallery().LastLogged("method"), "GET");
  EXPECT_EQ(Gallery().LastLogged("body_length"), "0");
}

// Only the name=value before the first ';' of each Set-Cookie line is kept, joined with "; ". The
// headers field keeps the full lines, attributes included.
TEST_F(PageRequestTest, ReceivedCookiesCutAtTheirFirstSemicolon) {
  const Reply reply = Fetch("{http}/fault/cookies");
  EXPECT_EQ(reply.cookies.Bytes(), "alpha=1; beta=2; gamma=3");
  EXPECT_NE(reply.headers.View().find("\r\nSet-Cookie: beta=2\r\nSet-Cookie: gamma=3; HttpOnly\r\n"), std::string::npos);
  ExpectAnswered(reply);
}

// The supplied string is rewritten by the merge: received cookies come first, beta=9 gives way to
// the received beta=2, and delta=4 is kept. The cookies out field then holds only the received
// cookies, joined with ';' and no space.
TEST_F(PageRequestTest, SuppliedCookiesMergedWithTheReceived) {
  GbkText cookies = "beta=9; delta=4";
  HttpRequestOptions options;
  options.cookies = &cookies;
  const Reply reply = Fetch("{http}/fault/cookies", options);
  EXPECT_EQ(cookies.Bytes(), "alpha=1; beta=2; gamma=3; delta=4");
  EXPECT_EQ(reply.cookies.Bytes(), "alpha=1;beta=2;gamma=3");
}

// An answer without Set-Cookie writes empty cookies instead of leaving the marker.
TEST_F(PageRequestTest, NoCookieSetGivesEmptyCookies) {
  EXPECT_EQ(Fetch("{http}/fault/echo").cookies.Bytes(), "");
}

struct CharsetCase {
  const char* name;
  std::string path;
  GbkText text;  // between <p id="text"> and </p>, byte for byte
};

using CharsetTest = PageRequestCaseTest<CharsetCase>;

// The marked paragraph must appear in the page as GBK bytes, so the page has been converted from
// the charset it declares.
TEST_P(CharsetTest, PageDecodedByTheDeclaredCharset) {
  const Reply reply = Fetch("{http}/charset/" + GetParam().path);
  EXPECT_NE(reply.page.View().find("<p id=\"text\">" + GetParam().text.Bytes() + "</p>"), std::string::npos)
      << reply.page.ToUtf8();
  ExpectAnswered(reply);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharsetTest,
    ::testing::Values(CharsetCase{"utf8", "utf8", "中文網頁：表情"_gbk},
                      CharsetCase{"utf8_in_capitals", "utf8-http-equiv", "中文網頁：表情"_gbk},
                      CharsetCase{"big5", "big5", "中文網頁：表情"_gbk},
                      CharsetCase{"gbk_as_read", "gbk", "中文網頁：表情"_gbk},
                      CharsetCase{"gbk_in_capitals_as_read", "gbk-caps", "中文網頁：表情"_gbk},
                      CharsetCase{"gb2312_as_read", "gb2312", "中文网页：表情"_gbk},
                      CharsetCase{"no_meta_tag", "none", "中文網頁：表情"_gbk},
                      // Labels of the GBK family keep the page as read, so GBK-only characters
                      // survive; ISO-8859-1 and US-ASCII are read as windows-1252.
                      CharsetCase{"gb2312_in_capitals_is_gbk", "gb2312-caps", "中文網頁：表情"_gbk},
                      CharsetCase{"x_gbk_is_gbk", "x-gbk", "中文網頁：表情"_gbk},
                      CharsetCase{"iso_8859_1_is_windows_1252", "iso-8859-1", "“quoted” € 5"_gbk},
                      CharsetCase{"latin1_is_windows_1252", "latin1", "“quoted” € 5"_gbk},
                      CharsetCase{"us_ascii_is_windows_1252", "us-ascii", "“quoted” € 5"_gbk},
                      // The tag stands after the first 1024 bytes, so the UTF-8 bytes stay.
                      CharsetCase{"declared_too_late", "utf8-late", GbkText(std::string_view("中文網頁：表情"))}),
    CaseName);

// The echo puts the posted text into the page, after the request head.
TEST_F(PageRequestTest, CharsetUnknownToTheDecoderLeavesThePageAsRead) {
  // Because the charset is unknown to the decoder, the page equals the raw body byte for byte, and
  // the GBK text after the tag survives at its end.
  HttpRequestOptions options;
  options.method = RequestMethod::kPost;
  options.post_text = GbkText("<meta charset=\"x-no-such-set\">") + "中文"_gbk;
  const Reply reply = Fetch("{http}/fault/echo", options);
  EXPECT_EQ(reply.page.Bytes(), reply.body.Bytes());
  EXPECT_TRUE(reply.page.View().ends_with(("中文"_gbk).View()));
  ExpectAnswered(reply);
}

// The body keeps all 12 bytes, but the page text ends at the zero byte.
TEST_F(PageRequestTest, ZeroByteEndsThePageButNotTheBody) {
  const Reply reply = Fetch("{http}/fault/nul");
  EXPECT_EQ(reply.body.Bytes(), std::string("before\0after", 12));
  EXPECT_EQ(reply.page.Bytes(), "before");
}

// The warm-up request keeps its own connection out of the cleared log. The three requests after it
// must together show exactly one connection on the http port.
TEST_F(PageRequestTest, ConnectionKeptForTheNextRequest) {
  Fetch("{http}/fault/echo");
  Gallery().ClearLog();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Fetch("{http}/fault/echo").status.Bytes(), "200 OK");
  EXPECT_EQ(Gallery().Connections("http"), 1);
}

TEST_F(PageRequestTest, ThreadsRequestAtTheSameTime) {
  const std::vector<std::string> paths = {"/photo/list/?page=1", "/article/list/?page=2", "/fault/cookies",
                                          "/charset/utf8"};
  // The expected pages are fetched over http on this thread, before any other thread starts.
  std::vector<GbkText> expected;
  for (const std::string& path : paths) expected.push_back(WinHttpRequest(GbkText(Gallery().HttpUrl(path))));
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  // Four threads make three requests each, alternating http and https. Each thread starts at a
  // different path, so every path is in flight on both schemes at once. Mismatches go into an
  // atomic that is checked after the joins.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        // Example: thread 1 in round 2 takes paths[3] over http, since an even round uses http.
        const std::size_t i = (t + round) % paths.size();
        const std::string url = (round % 2 ? Gallery().HttpsUrl(paths[i]) : Gallery().HttpUrl(paths[i]));
        if (WinHttpRequest(GbkText(url)) != expected[i]) ++mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

// Only http and https are asked for: another scheme fails before anything is sent, and a
// redirect to one fails as a request without a usable answer.
TEST_F(PageRequestTest, OtherSchemesFail) {
  struct Case {
    std::string url;
    const char* status;
  };
  // A file URL fails at parsing with 701, even though "http" appears in it. Redirects to file or
  // ftp, from either scheme, fail with 712.
  const Case cases[] = {
      {"file:///etc/hostname?http", "701 解析URL地址失败!"},
      {"{http}/fault/redirect-to?location=file%3A%2F%2F%2Fetc%2Fhostname", "712 服务器未响应!"},
      {"{https}/fault/redirect-to?location=ftp%3A%2F%2F127.0.0.1%2Fx", "712 服务器未响应!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Reply reply = Fetch(c.url);
    EXPECT_EQ(reply.status.ToUtf8(), c.status);
    EXPECT_EQ(reply.page.Bytes(), "");
  }
}

}  // namespace
