/*
 * Tests the functions that take a URL apart: host, port and path, plus the value after a header's
 * colon. Each is driven by a table of cases, and results are compared as bytes. The cases cover a
 * missing scheme, capitals in scheme and host, user info, and IPv6 literals in brackets, whose
 * colons are not taken for a port.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/resource_request.h"

namespace {

struct HostCase {
  const char* name;
  GbkText url;
  bool main_domain_only;
  bool keep_port;
  // std::nullopt is passed on to UrlHost unchanged; a number asks for that many labels beyond the
  // last two.
  std::optional<int32_t> levels;
  GbkText host;
};

class UrlHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(UrlHostTest, TakesTheHostOutOfTheUrl) {
  const HostCase& c = GetParam();
  EXPECT_EQ(UrlHost(c.url, c.main_domain_only, c.keep_port, c.levels).Bytes(), c.host.Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlHostTest,
    ::testing::Values(
        HostCase{"lower_cased_without_port", "http://Host.Y.Z:8080/a/b?q=1", false, false, std::nullopt, "host.y.z"},
        HostCase{"capital_scheme", "HTTP://W.X.Y:81/a", false, false, std::nullopt, "w.x.y"},
        HostCase{"keep_port", "HTTP://W.X.Y:81/a", false, true, std::nullopt, "w.x.y:81"},
        HostCase{"main_domain_only", "HTTP://W.X.Y:81/a", true, false, std::nullopt, "x.y"},
        HostCase{"main_domain_of_single_label", "http://localhost/", true, false, std::nullopt, "localhost"},
        HostCase{"https", "https://A.B/c", false, false, std::nullopt, "a.b"},
        HostCase{"no_trailing_slash", "http://a.b", false, false, std::nullopt, "a.b"},
        HostCase{"no_scheme", "Host.Y.Z/path", false, false, std::nullopt, "host.y.z"},
        HostCase{"user_info_stays_before_the_colon", "http://u:p@h.x/", false, false, std::nullopt, "u"},
        HostCase{"levels_main_domain", "a.b.x.y", true, false, 1, "x.y"},
        HostCase{"levels_one", "a.b.x.y", false, false, 1, "b.x.y"},
        HostCase{"levels_one_short_host", "w.x.y", false, false, 1, "w.x.y"},
        HostCase{"levels_zero", "a.b.x.y", false, false, 0, "x.y"},
        HostCase{"levels_negative_counts_as_zero", "a.b.x.y", false, false, -3, "x.y"},
        HostCase{"levels_strip_scheme_and_path", "http://A.B.x.y/p/q", false, false, 1, "b.x.y"},
        HostCase{"levels_port_dropped_after", "a.b.x.y:81", false, false, 1, "b.x.y"},
        HostCase{"levels_beyond_the_dots", "a.b", true, false, 5, "a.b"},
        HostCase{"empty", "", false, false, std::nullopt, ""},
        // An IPv6 literal keeps its brackets; only a colon after them starts the port.
        HostCase{"ipv6_literal", "http://[::1]:81/", false, false, std::nullopt, "[::1]"},
        HostCase{"ipv6_literal_keep_port", "http://[::1]:81/", false, true, std::nullopt, "[::1]:81"},
        HostCase{"ipv6_literal_without_port", "https://[FE80::1]/a", false, false, std::nullopt, "[fe80::1]"},
        HostCase{"ipv6_literal_has_no_main_domain", "http://[::ffff:1.2.3.4]/", true, false, std::nullopt,
                 "[::ffff:1.2.3.4]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PortCase {
  const char* name;
  GbkText url;
  int32_t port;
};

class UrlPortTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(UrlPortTest, NamedPortOrTheSchemesDefault) {
  EXPECT_EQ(UrlPort(GetParam().url), GetParam().port);
}

// A named port is returned as written. Otherwise https in any letter case gives 443, and http or
// no scheme gives 80. A port that is not a number gives 0, and for an IPv6 literal only a colon
// after the bracket names a port.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlPortTest,
    ::testing::Values(PortCase{"named", "http://Host.Y.Z:8080/a/b?q=1", 8080},
                      PortCase{"https_default", "https://h.x/a", 443},
                      PortCase{"https_capitals", "HTTPS://h.x", 443},
                      PortCase{"https_named", "https://h.x:8443/", 8443},
                      PortCase{"http_default", "http://h.x/", 80},
                      PortCase{"no_scheme_no_port", "h.x/a", 80},
                      PortCase{"not_a_number", "http://h.x:abc/", 0},
                      PortCase{"ipv6_named", "http://[::1]:81/", 81},
                      PortCase{"ipv6_default", "http://[::1]/", 80},
                      PortCase{"ipv6_https_default", "https://[::1]/", 443}),
    [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
  const char* name;
  GbkText url;
  GbkText path;
};

class UrlPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(UrlPathTest, FromTheFirstSlashAfterTheHost) {
  EXPECT_EQ(UrlPath(GetParam().url).Bytes(), GetParam().path.Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlPathTest,
    ::testing::Values(PathCase{"path_and_query", "http://Host.Y.Z:8080/a/b?q=1", "/a/b?q=1"},
                      PathCase{"no_path", "http://host.y.z", "/"},
                      PathCase{"query_without_path", "http://host.y.z?q=1", "/"},
                      PathCase{"letter_case_kept", "https://H.x/A/B", "/A/B"},
                      PathCase{"no_scheme", "h.x/a?b", "/a?b"},
                      // The host's letters stand inside the scheme too: it is looked for after it.
                      PathCase{"host_found_inside_the_scheme", "http://h/a", "/a"},
                      PathCase{"host_found_inside_https", "HTTPS://s/a/b", "/a/b"},
                      PathCase{"host_found_inside_the_scheme_no_path", "http://t", "/"},
                      PathCase{"ipv6_literal", "http://[::1]:81/a?b", "/a?b"},
                      PathCase{"ipv6_literal_no_path", "http://[::1]:81", "/"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColonCase {
  const char* name;
  GbkText text;
  GbkText value;
};

class ValueAfterColonTest : public ::testing::TestWithParam<ColonCase> {};

TEST_P(ValueAfterColonTest, TrimmedTextAfterTheFirstColon) {
  EXPECT_EQ(ValueAfterColon(GetParam().text).Bytes(), GetParam().value.Bytes());
}

// Only the first colon splits the text, and no colon gives empty text. Spaces around the value are
// trimmed but a tab is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueAfterColonTest,
    ::testing::Values(ColonCase{"no_colon", "User-Agent X", ""},
                      ColonCase{"spaces_trimmed", "User-Agent:   X", "X"},
                      ColonCase{"first_colon_only", "a: b: c ", "b: c"},
                      ColonCase{"nothing_after", "a:", ""},
                      ColonCase{"tab_is_no_space", "a:\tx", "\tx"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
