/*
 * Tests WinInetRequest against the local gallery server that the fixture starts, checking both
 * what reached the server and what came back. Every case goes through Fetch, which expands the
 * {http}, {https} and port placeholders and routes the answer's body, headers and cookies into one
 * Reply. The parameterised suites cover the header block that is sent, request bodies per method,
 * answers of any status, requests that get no answer, and schemes other than http and https.
 * Single tests cover a request that cannot open, proxies, certificates, cookie merging, the header
 * buffer limit, connection reuse and parallel threads. What the server actually received is read
 * back from its log through Gallery().
 */
#include "web/resource_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gallery_fixture.h"

namespace {

// headers and cookies start as "unchanged" so a test can tell whether the request wrote to them at
// all; RequestThatCannotOpenLeavesTheCallersValues relies on this.
struct Reply {
  ByteArray body;
  GbkText headers = "unchanged";
  GbkText cookies = "unchanged";
};

// The options arrive by value and their out pointers are always aimed at this reply's fields, so a
// case's own options never need out pointers and are left as the caller built them.
Reply Fetch(const std::string& url, InetRequestOptions options = {}) {
  Reply reply;
  options.out_headers = &reply.headers;
  options.out_cookies = &reply.cookies;
  reply.body = WinInetRequest(GbkText(Expand(url)), options);
  return reply;
}

// The exact content expected in headers whenever no answer header was read: no answer at all, a
// refused certificate, another scheme, or a header longer than these 5000 bytes.
const GbkText kHeaderBufferSpaces(std::string(5000, ' '));

// Names each case after its name field, so a failure reads as, for example,
// Cases/ResourceHeaderBlockTest.BuiltInTheCallersTextAndSentAsBuilt/defaults.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

class ResourceRequestTest : public ::testing::Test {
 protected:
  // Started here rather than for the suite: a failure there would only skip the cases.
  void SetUp() override { ASSERT_NO_THROW(Gallery()); }
};

// Joins the gallery fixture with a parameter type, so every suite below gets the same setup.
template <typename Case>
class ResourceRequestCaseTest : public ResourceRequestTest, public ::testing::WithParamInterface<Case> {};

// std::nullopt leaves the option pointer unset, while an empty GbkText passes a pointer to empty
// text; "defaults" and "empty_extra_headers" differ only in this.
struct BlockCase {
  const char* name;
  std::optional<GbkText> extra_headers;
  std::optional<GbkText> cookies;
  std::string block;  // handed back in extra_headers
  std::string wire;   // header lines after Host
};

using ResourceHeaderBlockTest = ResourceRequestCaseTest<BlockCase>;

// The echo endpoint answers with the raw request, so the body must equal the request line, the
// Host line, the case's wire lines and the closing blank line.
TEST_P(ResourceHeaderBlockTest, BuiltInTheCallersTextAndSentAsBuilt) {
  const BlockCase& c = GetParam();
  GbkText extra_headers = c.extra_headers.value_or(GbkText());
  GbkText cookies = c.cookies.value_or(GbkText());
  InetRequestOptions options;
  // The pointer is set only when the case supplies the text, which is what decides whether the
  // block is written back.
  if (c.extra_headers) options.extra_headers = &extra_headers;
  if (c.cookies) options.cookies = &cookies;
  const Reply reply = Fetch("{http}/fault/echo", options);
  EXPECT_EQ(reply.body.Bytes(), Expand("GET /fault/echo HTTP/1.1\r\nHost: 127.0.0.1:{http_port}\r\n" + c.wire + "\r\n"));
  // The handed-back block is compared only when the caller gave a pointer to receive it.
  if (c.extra_headers) {
    EXPECT_EQ(extra_headers.Bytes(), Expand(c.block));
  }
}

// Sent on the wire but never part of the block handed back in extra_headers (compare block and
// wire in "empty_extra_headers").
const std::string kAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n";
// Holds the {http} placeholder, so it only matches once expanded; it names the same address that
// every case here fetches.
const std::string kReferer = "Referer: {http}/fault/echo";
// Lines joined by CRLF without a final one; the wire strings add that last CRLF themselves.
const std::string kDefaultBlock =
    "Accept: */*\r\n" + kReferer + "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

// "own_accept" swaps the default Accept line and keeps the rest. A small-letter user-agent line
// still drops kAgent, while a small-letter accept line keeps the default Accept. Bare cookie text
// gains a "Cookie: " line at the end of the block, text that already carries the name is used
// unchanged, and empty cookies add no line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceHeaderBlockTest,
    ::testing::Values(
        BlockCase{"defaults", std::nullopt, std::nullopt, "", kAgent + kDefaultBlock + "\r\n"},
        BlockCase{"empty_extra_headers", GbkText(""), std::nullopt, kDefaultBlock, kAgent + kDefaultBlock + "\r\n"},
        BlockCase{"small_letter_user_agent", GbkText("user-agent: X"), std::nullopt,
                  "user-agent: X\r\n" + kDefaultBlock, "user-agent: X\r\n" + kDefaultBlock + "\r\n"},
        BlockCase{"own_accept", GbkText("Accept: image/png"), std::nullopt,
                  "Accept: image/png\r\n" + kReferer + "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded",
                  kAgent + "Accept: image/png\r\n" + kReferer +
                      "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\n"},
        // The tests consider letter case, so a small-letter line does not count.
        BlockCase{"small_letter_accept", GbkText("accept: image/png"), std::nullopt,
                  "accept: image/png\r\n" + kDefaultBlock, kAgent + "accept: image/png\r\n" + kDefaultBlock + "\r\n"},
        BlockCase{"cookies_get_their_line", std::nullopt, GbkText("a=1"), "",
                  kAgent + kDefaultBlock + "\r\nCookie: a=1\r\n"},
        BlockCase{"cookies_with_their_own_name", GbkText(""), GbkText("Cookie: a=1"), kDefaultBlock + "\r\nCookie: a=1",
                  kAgent + kDefaultBlock + "\r\nCookie: a=1\r\n"},
        BlockCase{"empty_cookies_no_line", GbkText(""), GbkText(""), kDefaultBlock, kAgent + kDefaultBlock + "\r\n"}),
    CaseName);

// method is a plain int so that 3, which no named method covers, can be cast in; post_bytes_after
// is what the caller's buffer holds once the call returns.
struct BodyCase {
  const char* name;
  int32_t method;
  GbkText post_text;
  std::string post_bytes;       // before the call
  std::string post_bytes_after;
  std::string verb;
  std::string sent;             // body on the wire
};

using ResourceRequestBodyTest = ResourceRequestCaseTest<BodyCase>;

TEST_P(ResourceRequestBodyTest, BytesOrTextSentAndHandedBack) {
  const BodyCase& c = GetParam();
  ByteArray post_bytes(c.post_bytes);
  InetRequestOptions options;
  // The cast lets case 3 test a value outside the named methods, which the server logs as GET.
  options.method = static_cast<RequestMethod>(c.method);
  options.post_text = c.post_text;
  options.post_bytes = &post_bytes;
  const Reply reply = Fetch("{http}/fault/echo", options);
  EXPECT_EQ(post_bytes.Bytes(), c.post_bytes_after);
  // The verb is taken from the server's log rather than from the answer.
  EXPECT_EQ(Gallery().LastLogged("method"), c.verb);
  // A HEAD answer carries no body, so there is no echo to cut.
  if (c.verb != "HEAD") {
    const std::string& echo = reply.body.Bytes();
    // The echoed body starts after the first blank line; a GET must echo nothing after it.
    EXPECT_EQ(echo.substr(echo.find("\r\n\r\n") + 4), c.sent);
  }
}

// Judging by the verbs logged, 0 is GET, 1 is POST and 2 is HEAD. For POST and HEAD, empty
// post_bytes are filled with post_text, and non-empty post_bytes are sent instead of the text. GET
// and the unknown method 3 send no body and leave post_bytes empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceRequestBodyTest,
    ::testing::Values(BodyCase{"post_text_sent_and_handed_back", 1, "a=1&b=2", "", "a=1&b=2", "POST", "a=1&b=2"},
                      BodyCase{"post_bytes_before_text", 1, "a=1", "raw\x01", "raw\x01", "POST", "raw\x01"},
                      BodyCase{"get_sends_no_body", 0, "a=1", "", "", "GET", ""},
                      BodyCase{"head_fills_post_bytes", 2, "a=1", "", "a=1", "HEAD", ""},
                      BodyCase{"other_method_is_get", 3, "a=1", "", "", "GET", ""}),
    CaseName);

// within_body is a fragment that must appear somewhere in the returned body.
struct AnswerCase {
  const char* name;
  std::string url;
  bool no_redirect;
  GbkText within_body;
};

using ResourceAnswerTest = ResourceRequestCaseTest<AnswerCase>;

TEST_P(ResourceAnswerTest, BodyOfWhateverAnswerCame) {
  InetRequestOptions options;
  options.no_redirect = GetParam().no_redirect;
  const Reply reply = Fetch(GetParam().url, options);
  // On failure the whole body is printed, so the page that actually came back can be seen.
  EXPECT_NE(reply.body.Bytes().find(GetParam().within_body.Bytes()), std::string::npos) << reply.body.Bytes();
  // Every answer, whatever its status, must leave the first bytes of its header block in headers.
  EXPECT_EQ(reply.headers.Bytes().substr(0, 9), "HTTP/1.1 ");
}

// A 404 page's body is still returned. With no_redirect, the body of the first hop comes back
// instead of the end of the chain. A redirect from https to http is not followed, so the https
// answer's own body is returned. A connection reset still hands back the 100 bytes read before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceAnswerTest,
    ::testing::Values(AnswerCase{"not_found_page", "{http}/fault/status/404", false, "404 页面不存在"_gbk},
                      AnswerCase{"picture_over_http", "{http}/img/photo/1/2.png", false, std::string("\x89PNG")},
                      AnswerCase{"picture_over_https", "{https}/img/photo/1/1.gif", false, "GIF8"},
                      AnswerCase{"redirects_followed", "{http}/fault/redirect/3", false, "跳转结束"_gbk},
                      AnswerCase{"redirect_not_followed", "{http}/fault/redirect/3", true, "还有3次跳转"_gbk},
                      AnswerCase{"never_from_https_to_http", "{https}/fault/to-http", false, "转到 http"_gbk},
                      AnswerCase{"part_before_a_reset", "{http}/fault/reset", false, std::string(100, 'r')}),
    CaseName);

struct NoAnswerCase {
  const char* name;
  std::string url;
};

using NoAnswerTest = ResourceRequestCaseTest<NoAnswerCase>;

// The supplied cookie shows that, even with no answer, cookies are still written back.
TEST_P(NoAnswerTest, EmptyBodyAndTheSpacesOfTheHeaderBuffer) {
  GbkText cookies = "a=1";
  InetRequestOptions options;
  options.cookies = &cookies;
  const Reply reply = Fetch(GetParam().url, options);
  EXPECT_TRUE(reply.body.IsEmpty());
  EXPECT_EQ(reply.headers, kHeaderBufferSpaces);
  EXPECT_EQ(reply.cookies.Bytes(), "a=1");  // the merge of the supplied cookies with nothing
}

// The .invalid domain never resolves, {closed} is a port nothing listens on, and /fault/close
// drops the connection without answering.
INSTANTIATE_TEST_SUITE_P(Cases, NoAnswerTest,
                         ::testing::Values(NoAnswerCase{"host_does_not_resolve", "http://nonexistent.invalid/a.png"},
                                           NoAnswerCase{"nothing_listens", "{closed}/a.png"},
                                           NoAnswerCase{"closed_without_answer", "{http}/fault/close"}),
                         CaseName);

// A URL with no host stops the request before anything is written: the out fields keep
// "unchanged", the caller's texts keep their values, and post_bytes stays empty although a POST
// with text would otherwise fill it (see post_text_sent_and_handed_back).
TEST_F(ResourceRequestTest, RequestThatCannotOpenLeavesTheCallersValues) {
  GbkText extra_headers = "X: 1";
  GbkText cookies = "a=1";
  ByteArray post_bytes;
  InetRequestOptions options;
  options.method = RequestMethod::kPost;
  options.post_text = "p";
  options.extra_headers = &extra_headers;
  options.cookies = &cookies;
  options.post_bytes = &post_bytes;
  const Reply reply = Fetch("http:///no-host", options);
  EXPECT_TRUE(reply.body.IsEmpty());
  EXPECT_EQ(reply.headers.Bytes(), "unchanged");
  EXPECT_EQ(reply.cookies.Bytes(), "unchanged");
  EXPECT_EQ(extra_headers.Bytes(), "X: 1");
  EXPECT_EQ(cookies.Bytes(), "a=1");
  EXPECT_TRUE(post_bytes.IsEmpty());
}

// With the gallery as proxy, the request line must carry the absolute address including its port,
// and no Proxy-Connection header may be added.
TEST_F(ResourceRequestTest, ProxyGetsTheWholeAddress) {
  InetRequestOptions options;
  options.proxy = GbkText("127.0.0.1:" + std::to_string(Gallery().HttpPort()));
  // example.invalid cannot resolve, so the gallery can only see this request by acting as the
  // proxy.
  Fetch("http://example.invalid:8080/a.png", options);
  EXPECT_EQ(Gallery().LastLogged("target"), "http://example.invalid:8080/a.png");
  EXPECT_EQ(Gallery().LastLogged("raw").find("Proxy-Connection"), std::string::npos);
}

// An empty extra CA file leaves the gallery's certificate unknown, so the https fetch must fail
// like a request with no answer.
TEST_F(ResourceRequestTest, CertificateOfAnUnknownAuthorityRefused) {
  SetExtraCaFile("");
  const Reply reply = Fetch("{https}/img/photo/1/1.gif");
  // Restored right after the call, before any assertion, so later https tests still trust the
  // gallery.
  SetExtraCaFile(Gallery().CaFile());
  EXPECT_TRUE(reply.body.IsEmpty());
  EXPECT_EQ(reply.headers, kHeaderBufferSpaces);
}

// cookies keeps only the first name=value of each Set-Cookie line, joined by "; ", so gamma's
// HttpOnly is dropped; headers keep the lines as they arrived.
TEST_F(ResourceRequestTest, FirstValueOfEachCookieLine) {
  const Reply reply = Fetch("{http}/fault/cookies");
  EXPECT_EQ(reply.cookies.Bytes(), "alpha=1; beta=2; gamma=3");
  EXPECT_NE(reply.headers.View().find("\r\nSet-Cookie: beta=2\r\nSet-Cookie: gamma=3; HttpOnly\r\n"), std::string::npos);
}

// Received values win for a name in both lists (beta=9 becomes beta=2), names only supplied are
// appended (delta=4), and the caller's cookies text is overwritten with the merge.
TEST_F(ResourceRequestTest, SuppliedCookiesMergedIntoTheReceived) {
  GbkText cookies = "beta=9; delta=4";
  InetRequestOptions options;
  options.cookies = &cookies;
  const Reply reply = Fetch("{http}/fault/cookies", options);
  EXPECT_EQ(reply.cookies.Bytes(), "alpha=1; beta=2; gamma=3; delta=4");
  EXPECT_EQ(cookies.Bytes(), "alpha=1; beta=2; gamma=3; delta=4");
}

struct BigHeaderCase {
  const char* name;
  int bytes;
  bool fits;
};

using HeaderBufferTest = ResourceRequestCaseTest<BigHeaderCase>;

// 4000 bytes of headers stay within the 5000 spaces of kHeaderBufferSpaces and 6000 go past them;
// the body is returned either way, but a header that does not fit leaves the spaces and yields no
// cookies.
TEST_P(HeaderBufferTest, HeadersBeyondTheBufferLeaveItsSpaces) {
  const Reply reply = Fetch("{http}/fault/big-headers?bytes=" + std::to_string(GetParam().bytes));
  EXPECT_EQ(reply.body.Bytes(), "big headers");
  if (GetParam().fits) {
    EXPECT_EQ(reply.headers.Bytes().substr(0, 17), "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(reply.cookies.Bytes(), "big=1");
  } else {
    EXPECT_EQ(reply.headers, kHeaderBufferSpaces);
    EXPECT_EQ(reply.cookies.Bytes(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderBufferTest,
                         ::testing::Values(BigHeaderCase{"fits", 4000, true}, BigHeaderCase{"too_large", 6000, false}),
                         CaseName);

// The first fetch opens the connection before the log is cleared, so the eight fetches after it
// must all run on that single logged connection.
TEST_F(ResourceRequestTest, PicturesOfOneHostShareOneConnection) {
  Fetch("{http}/img/photo/1/1.gif");
  Gallery().ClearLog();
  for (int i = 1; i <= 8; ++i) {
    // i % 3 picks the type: 1 is .gif, 2 is .png, 0 is .jpg, giving gif, png, jpg, gif, png, jpg,
    // gif, png.
    EXPECT_FALSE(Fetch("{http}/img/photo/1/" + std::to_string(i) + (i % 3 == 2 ? ".png" : i % 3 == 0 ? ".jpg" : ".gif"))
                     .body.IsEmpty());
  }
  EXPECT_EQ(Gallery().Connections("http"), 1);
}

// Reference bodies are fetched one at a time first. Four threads then fetch all six pictures at
// once, thread t starting at offset t, odd threads over https, and every body must equal its
// reference.
TEST_F(ResourceRequestTest, ThreadsDownloadAtTheSameTime) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 6; ++i) paths.push_back("/img/article/2/" + std::to_string(i) + (i % 3 == 2 ? ".png" : i % 3 == 0 ? ".jpg" : ".gif"));
  std::vector<ByteArray> expected;
  for (const std::string& path : paths) expected.push_back(Fetch("{http}" + path).body);
  // Atomic because all four threads may count a mismatch at the same moment.
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::size_t k = (i + t) % paths.size();
        if (Fetch((t % 2 ? "{https}" : "{http}") + paths[k]).body != expected[k]) ++mismatches;
      }
    });
  }
  // Joined before the check, so every thread's fetches have finished when mismatches is read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

// An address cut from a page may carry any scheme; only http and https are ever asked for.
// Whatever else comes, directly or as a redirect, fails as a request that got nothing.
struct SchemeCase {
  const char* name;
  std::string url;
};

using OtherSchemeTest = ResourceRequestCaseTest<SchemeCase>;

// The log is cleared so LoggedRequests counts only this fetch: a redirect case reaches the gallery
// once, for the redirect itself, and a direct address must not reach it at all.
TEST_P(OtherSchemeTest, FailsLikeARequestThatGotNothing) {
  Gallery().ClearLog();
  const Reply reply = Fetch(GetParam().url);
  EXPECT_TRUE(reply.body.IsEmpty()) << reply.body.Bytes();
  EXPECT_EQ(reply.headers, kHeaderBufferSpaces);
  EXPECT_EQ(reply.cookies.Bytes(), "");
  const bool redirected = GetParam().url.find("redirect-to") != std::string::npos;
  EXPECT_EQ(Gallery().LoggedRequests(), redirected ? 1 : 0);
}

// The first cases put "http" or a whole gallery address inside another scheme; none of them may
// reach /fault/landed. The redirect cases, over both http and https, hand back a file, ftp or
// unknown location, which must end like a request with no answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherSchemeTest,
    ::testing::Values(SchemeCase{"file_passing_an_http_test", "file:///etc/hostname?http"},
                      SchemeCase{"file_in_capitals", "FILE:///etc/hostname"},
                      SchemeCase{"ftp", "ftp://127.0.0.1:{http_port}/fault/landed"},
                      SchemeCase{"data", "data:text/plain,http"},
                      // Read as text, these once named the gallery as their host.
                      SchemeCase{"file_then_an_http_address", "file://http://127.0.0.1:{http_port}/fault/landed"},
                      SchemeCase{"ftp_with_an_http_address_inside",
                                 "ftp://h.invalid/?u=http://127.0.0.1:{http_port}/fault/landed"},
                      SchemeCase{"redirect_to_file", "{http}/fault/redirect-to?location=file%3A%2F%2F%2Fetc%2Fhostname"},
                      SchemeCase{"redirect_to_ftp", "{https}/fault/redirect-to?location=ftp%3A%2F%2F127.0.0.1%2Fx"},
                      SchemeCase{"redirect_to_an_unknown_scheme", "{http}/fault/redirect-to?location=foo%3A%2F%2Fh%2Fx"}),
    CaseName);

// Without a scheme an address is taken as http, with or without a port.
TEST_F(ResourceRequestTest, AddressWithoutSchemeIsHttp) {
  // With a port but no scheme, the address must still reach the page that reports it was served
  // over http.
  EXPECT_EQ(Fetch(Expand("127.0.0.1:{http_port}/fault/landed")).body.Bytes().find("landed over http") != std::string::npos,
            true);
}

}  // namespace
