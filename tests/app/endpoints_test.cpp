// The endpoints come from the environment, fall back to the local gallery's loopback
// ports, and give gallery addresses that paths can be appended to.
#include "app/endpoints.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Runs EndpointsFrom with a lookup in the map. A name not in the map gives nullptr, which stands
// for an unset variable. The returned pointers point into the map, which lives for the whole call.
Endpoints From(const std::map<std::string, std::string>& environment) {
  return EndpointsFrom([&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(Endpoints, UnsetVariablesGiveTheLocalGalleryDefaults) {
  const Endpoints endpoints = From({});
  EXPECT_EQ(endpoints.gallery_http, GbkText("http://127.0.0.1:8080"));
  EXPECT_EQ(endpoints.gallery_https, GbkText("https://127.0.0.1:8443"));
  EXPECT_EQ(endpoints.notice_url, GbkText("http://127.0.0.1:8080/"));
  EXPECT_EQ(endpoints.forum_url, GbkText("http://127.0.0.1:8080/forum"));
  EXPECT_EQ(endpoints.counter_url, GbkText("http://127.0.0.1:8080/myutil/count"));
  EXPECT_EQ(endpoints.share_link_prefix, GbkText("https://127.0.0.1:8443/s/"));
  EXPECT_EQ(endpoints.group_link_prefix, GbkText("https://127.0.0.1:8443/wpa/qunwpa?idkey="));
}

// A file name stays as the system gave it, whatever its bytes.
TEST(Endpoints, CaFileIsTakenAsGiven) {
  // With no variable the file name is empty. A path with non-ASCII bytes must come back byte for
  // byte.
  EXPECT_EQ(From({}).extra_ca_file, "");
  EXPECT_EQ(From({{"MEMEFINDER_CA_FILE", "/tmp/\xE4\xB8\xAD/ca.pem"}}).extra_ca_file, "/tmp/\xE4\xB8\xAD/ca.pem");
}

// One case: the variable set, a pointer to the Endpoints field it should fill, the value given,
// and the text expected in that field.
struct VariableCase {
  const char* variable;
  GbkText Endpoints::*field;
  const char* value;
  const char* expected;
};

class EndpointVariables : public ::testing::TestWithParam<VariableCase> {};

TEST_P(EndpointVariables, VariableSetsItsEndpointOnly) {
  const VariableCase& c = GetParam();
  // Defaults are read from an empty environment and compared with the result of setting this one
  // variable.
  const Endpoints defaults = From({});
  Endpoints endpoints = From({{c.variable, c.value}});
  EXPECT_EQ(endpoints.*c.field, GbkText::FromCString(c.expected));
  // Copying the default back into the case's own field means the three comparisons below can fail
  // only when the variable changed another field as well. For MEMEFINDER_COUNTER_URL, counter_url
  // is put back, and gallery_http and group_link_prefix are left to catch a leak.
  endpoints.*c.field = defaults.*c.field;
  EXPECT_EQ(endpoints.gallery_http, defaults.gallery_http);
  EXPECT_EQ(endpoints.counter_url, defaults.counter_url);
  EXPECT_EQ(endpoints.group_link_prefix, defaults.group_link_prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, EndpointVariables,
    ::testing::Values(
        VariableCase{"MEMEFINDER_GALLERY_HTTP", &Endpoints::gallery_http, "http://127.0.0.1:40001", "http://127.0.0.1:40001"},
        // A trailing slash would double the one every list path starts with.
        VariableCase{"MEMEFINDER_GALLERY_HTTP", &Endpoints::gallery_http, "http://127.0.0.1:40001//", "http://127.0.0.1:40001"},
        VariableCase{"MEMEFINDER_GALLERY_HTTPS", &Endpoints::gallery_https, "https://localhost:40002/", "https://localhost:40002"},
        VariableCase{"MEMEFINDER_NOTICE_URL", &Endpoints::notice_url, "http://127.0.0.1:40001/", "http://127.0.0.1:40001/"},
        VariableCase{"MEMEFINDER_FORUM_URL", &Endpoints::forum_url, "http://h/forum/7", "http://h/forum/7"},
        VariableCase{"MEMEFINDER_COUNTER_URL", &Endpoints::counter_url, "http://h:9/myutil/count", "http://h:9/myutil/count"},
        VariableCase{"MEMEFINDER_SHARE_LINK", &Endpoints::share_link_prefix, "https://share.test/s/", "https://share.test/s/"},
        VariableCase{"MEMEFINDER_GROUP_LINK", &Endpoints::group_link_prefix, "https://g.test/wpa/qunwpa?idkey=", "https://g.test/wpa/qunwpa?idkey="},
        // An empty variable counts as unset.
        VariableCase{"MEMEFINDER_FORUM_URL", &Endpoints::forum_url, "", "http://127.0.0.1:8080/forum"}));

}  // namespace
