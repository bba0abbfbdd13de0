// A failed page request or download writes one warning, in memefinder.web, naming the address
// without its query and why it failed; one that got its page or picture writes nothing.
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
      {"a page the gallery does not have", true, http + "/fault/status/404?token=hidden", "HTTP 404"},
      {"a picture the gallery fails on", false, http + "/fault/status/500?token=hidden", "HTTP 500"},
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
    EXPECT_NE(text.find(AddressForLog(GbkText(request.url))), std::string::npos) << text;
    EXPECT_NE(text.find(request.why), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << "the query reached the log: " << text;
  }
  InstallRequestFailureListener(nullptr);
}

TEST(RequestLog, TheAddressLosesCredentialsQueryAndFragment) {
  EXPECT_EQ(AddressForLog(GbkText("https://user:pw@example.com:8443/a/b?q=1#top")), "https://example.com:8443/a/b");
  EXPECT_EQ(AddressForLog(GbkText("//127.0.0.1/img/1.png?x")), "//127.0.0.1/img/1.png");
  EXPECT_EQ(AddressForLog(GbkText("http://example.com/a@b")), "http://example.com/a@b");
  EXPECT_EQ(AddressForLog(GbkText("http://example.com?q=a@b")), "http://example.com");
}

}  // namespace
