// A failed page request or download writes one warning, in memefinder.web, naming the whole
// address it asked for, its query too (which page of a list), and why it failed; one that got
// its page or picture writes nothing. What the address keeps and drops: tests/web.
#include <gtest/gtest.h>

#include <string>

#include "app/program_entry.h"
#include "tests/runtime/log_capture.h"
#include "tests/web/gallery_fixture.h"
#include "web/page_request.h"
#include "web/request_failures.h"
#include "web/resource_request.h"

namespace {

struct RequestCase {
  const char* name;
  bool page;         // a page request, else a download
  std::string url;   // a path on the gallery's http port, or a whole address
  const char* why;   // what the warning says of the reason; nullptr: no warning
};

TEST(RequestLog, EachFailedRequestWritesOneWarningAndASuccessfulOneNone) {
  GalleryServer& gallery = Gallery();
  const std::string http = gallery.HttpUrl("");
  const RequestCase cases[] = {
      {"a list page", true, http + "/photo/list/?page=2", nullptr},
      {"a picture", false, http + "/img/photo/1/2.png", nullptr},
      {"a page the gallery does not have", true, http + "/fault/status/404", "HTTP 404"},
      {"a list page the gallery fails on", true, http + "/fault/status/503?page=3", "HTTP 503"},
      {"a picture the gallery fails on", false, http + "/fault/status/500?page=3&item=5", "HTTP 500"},
      {"a page closed without an answer", true, http + "/fault/close", "712"},
      {"a picture closed without an answer", false, http + "/fault/close", "reply"},
      {"a page on a closed port", true, "http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort()) + "/a",
       "711"},
      {"a page address that is none", true, "ftp://127.0.0.1/a", "701"},
      {"a picture that is no web address", false, "file:///etc/hostname", "not an http or https address"},
  };
  LogRequestFailures();
  LogCapture capture;
  for (const RequestCase& request : cases) {
    SCOPED_TRACE(request.name);
    if (request.page) {
      WinHttpRequest(GbkText(request.url));
    } else {
      WinInetRequest(GbkText(request.url));
    }
    const std::vector<LoggedLine> lines = LogCapture::Take();
    if (request.why == nullptr) {
      EXPECT_TRUE(lines.empty()) << lines.front().text;
      continue;
    }
    const std::string text = ExpectOneWarning(lines, "memefinder.web");
    EXPECT_NE(text.find(request.page ? "page request failed" : "download failed"), std::string::npos) << text;
    EXPECT_NE(text.find(": " + request.url + ": "), std::string::npos) << "not the whole address: " << text;
    EXPECT_NE(text.find(request.why), std::string::npos) << text;
  }
  InstallRequestFailureListener(nullptr);
}

}  // namespace
