// What a failed request tells its listener of the address: the address as requested, its
// query too, so that a log line says which page of a list failed; never its credentials.
#include "web/request_failures.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "gallery_fixture.h"
#include "web/page_request.h"
#include "web/resource_request.h"

namespace {

// One row per address: a row name, the URL as requested and the form AddressForLog should give.
struct AddressCase {
  const char* name;
  const char* url;
  const char* logged;
};

TEST(RequestFailureAddress, KeepsTheQueryAndDropsCredentialsAndFragment) {
  // User info before the host is dropped, but an "@" in a path or query stays. A fragment is cut
  // at its "#" together with anything after it that only looks like a query.
  const AddressCase cases[] = {
      {"a list page", "http://127.0.0.1:8080/photo/list/?page=3", "http://127.0.0.1:8080/photo/list/?page=3"},
      {"a search with two fields", "https://127.0.0.1:8443/search?type=photo&keyword=%B1%ED",
       "https://127.0.0.1:8443/search?type=photo&keyword=%B1%ED"},
      {"credentials, port, path, query and fragment", "https://user:pw@example.com:8443/a/b?q=1#top",
       "https://example.com:8443/a/b?q=1"},
      {"no scheme", "//127.0.0.1/img/1.png?x", "//127.0.0.1/img/1.png?x"},
      {"an @ in the path", "http://example.com/a@b", "http://example.com/a@b"},
      {"an @ in a query right after the host", "http://example.com?q=a@b", "http://example.com?q=a@b"},
      {"credentials and an @ in a query right after the host", "http://u:p@example.com?q=a@b",
       "http://example.com?q=a@b"},
      {"a fragment before what looks like a query", "http://example.com/a#x?page=2", "http://example.com/a"},
  };
  for (const AddressCase& check : cases) {
    EXPECT_EQ(AddressForLog(GbkText(std::string(check.url))), check.logged) << check.name;
  }
}

// The failures the requests report while a case runs; the listener is taken away after each.
class RequestFailureReport : public ::testing::Test {
 protected:
  // The gallery fixture must construct without throwing. Take then clears reports left from
  // earlier, before the listener goes in.
  void SetUp() override {
    ASSERT_NO_THROW(Gallery());
    Take();
    InstallRequestFailureListener(&Keep);
  }
  // Removing the listener before the final Take means no report lands after the store is emptied.
  void TearDown() override {
    InstallRequestFailureListener(nullptr);
    Take();
  }

  // Swapping under the lock hands back every report so far and leaves the store empty.
  static std::vector<RequestFailure> Take() {
    std::lock_guard guard(lock);
    std::vector<RequestFailure> taken;
    taken.swap(failures);
    return taken;
  }

 private:
  // Keep is the listener and appends under the same lock as Take.
  static void Keep(const RequestFailure& failure) {
    std::lock_guard guard(lock);
    failures.push_back(failure);
  }
  static inline std::mutex lock;
  static inline std::vector<RequestFailure> failures;  // under lock
};

TEST_F(RequestFailureReport, EachRequestReportsTheWholeAddressItAskedFor) {
  // Both addresses carry a query, so an exact match against the reported address shows the query
  // is kept.
  const std::string page = Gallery().HttpUrl("/fault/status/503?page=3");
  const std::string picture = Gallery().HttpUrl("/fault/status/404?page=3&item=5");
  const struct {
    const char* name;
    bool page;  // a page request, else a download
    std::string url;
    const char* what;
  } cases[] = {
      {"a list page", true, page, "page request"},
      {"a picture", false, picture, "download"},
  };
  for (const auto& check : cases) {
    SCOPED_TRACE(check.name);
    if (check.page) {
      WinHttpRequest(GbkText(check.url));
    } else {
      WinInetRequest(GbkText(check.url));
    }
    // Each failing request should report exactly one failure, tagged as a page request or a
    // download, with its whole address.
    const std::vector<RequestFailure> failures = Take();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_STREQ(failures[0].what, check.what);
    EXPECT_EQ(failures[0].address, check.url);
  }
}

}  // namespace
