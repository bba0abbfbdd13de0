// Both requests keep connections open for the next request to the same origin, but a
// connection that received bytes nobody asked for is never used again: the next request would
// read another request's answer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "gallery_fixture.h"
#include "tests/support/wait_until.h"
#include "web/page_request.h"
#include "web/resource_request.h"

namespace {

using std::chrono::milliseconds;

struct Request {
  const char* name;
  std::string (*body)(const std::string& url);
};

const Request kRequests[] = {
    {"page", [](const std::string& url) { return WinHttpRequest(GbkText(Expand(url))).Bytes(); }},
    {"resource", [](const std::string& url) { return WinInetRequest(GbkText(Expand(url))).Bytes(); }},
};

struct ReuseCase {
  const char* name;
  const char* scheme;
  const char* first;            // the first request's path
  const char* first_text;       // what its answer holds
  milliseconds idle;            // how long the connection lies idle before the second
  bool reused;                  // whether the second request may take the first's connection
  bool late;                    // the server sends more once the connection lies idle
};

class ConnectionReuseTest : public ::testing::TestWithParam<ReuseCase> {
 protected:
  void SetUp() override { ASSERT_NO_THROW(Gallery()); }
};

TEST_P(ConnectionReuseTest, SecondRequestGetsItsOwnAnswer) {
  const ReuseCase& c = GetParam();
  const std::string origin = std::string("{") + c.scheme + "}";
  int late_answers_before = Gallery().LateAnswersSent();
  for (const Request& request : kRequests) {
    SCOPED_TRACE(request.name);
    EXPECT_NE(request.body(origin + c.first).find(c.first_text), std::string::npos);
    const std::string first_connection = Gallery().LastLogged("connection");
    std::this_thread::sleep_for(c.idle);
    // However slow the machine, the late answer has reached the idle connection.
    if (c.late) {
      WaitUntil([&] { return Gallery().LateAnswersSent() >= late_answers_before + 1; }, milliseconds(10));
      ASSERT_EQ(Gallery().LateAnswersSent(), late_answers_before + 1) << "the server sent no late answer";
      ++late_answers_before;
    }
    const std::string second = request.body(origin + "/fault/landed");
    EXPECT_NE(second.find(std::string("landed over ") + c.scheme), std::string::npos) << second;
    EXPECT_EQ(Gallery().LastLogged("connection") == first_connection, c.reused);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionReuseTest,
    ::testing::Values(
        ReuseCase{"clean_answer_http", "http", "/fault/landed", "landed", milliseconds(300), true, false},
        ReuseCase{"clean_answer_https", "https", "/fault/landed", "landed", milliseconds(300), true, false},
        ReuseCase{"extra_answer_http", "http", "/fault/extra-answer", "first answer", milliseconds(0), false, false},
        ReuseCase{"extra_answer_https", "https", "/fault/extra-answer", "first answer", milliseconds(0), false, false},
        ReuseCase{"late_answer_http", "http", "/fault/late-answer?ms=50", "first answer", milliseconds(300), false, true},
        ReuseCase{"late_answer_https", "https", "/fault/late-answer?ms=50", "first answer", milliseconds(300), false,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
