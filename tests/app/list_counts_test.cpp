// Page counts from page links and result counts from a search page: ordinary values as the
// lists define them, and the values a page could hold that are no sane count.
#include "app/lists/list_counts.h"

#include <gtest/gtest.h>

namespace {

struct LinksCase {
  TextArray links;
  int32_t pages_per_site_page;
  int32_t default_count;
  int32_t expected;
};

class PageCountFromLinksTest : public ::testing::TestWithParam<LinksCase> {};

TEST_P(PageCountFromLinksTest, GivesTheCountOrTheDefault) {
  const LinksCase& c = GetParam();
  EXPECT_EQ(PageCountFromLinks(c.links, c.pages_per_site_page, c.default_count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, PageCountFromLinksTest,
    ::testing::Values(
        // the second-to-last link counts, whatever the last one says
        LinksCase{{"2", "3", "197", "2"}, 8, 1570, 1568},
        LinksCase{{"2", "3", "1571", "2"}, 8, 1570, 12560},
        LinksCase{{"2", "40", "2"}, 5, 124, 195},
        LinksCase{{"2", "2"}, 5, 124, 5},
        // a fraction is truncated after the multiplication
        LinksCase{{"2.5", "x"}, 8, 1570, 12},
        // too few links
        LinksCase{{}, 8, 1570, 1570},
        LinksCase{{"197"}, 8, 1570, 1570},
        LinksCase{{"40"}, 5, 124, 124},
        // counts a page can hold that are no list: zero pages, negative, beyond int32, no number
        LinksCase{{"1", "2"}, 8, 1570, 1570},
        LinksCase{{"0", "2"}, 5, 124, 124},
        LinksCase{{"-7", "2"}, 8, 1570, 1570},
        LinksCase{{"1e400", "2"}, 8, 1570, 1570},
        LinksCase{{"-1e400", "2"}, 8, 1570, 1570},
        LinksCase{{"3000000000", "2"}, 8, 1570, 1570},
        LinksCase{{"1250001", "2"}, 8, 1570, 10000000},
        LinksCase{{"1250002", "2"}, 8, 1570, 1570},
        LinksCase{{"next", "2"}, 8, 1570, 1570}));

struct ResultCase {
  const char* text;
  int32_t expected;
};

class ResultCountTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultCountTest, IsTruncatedAndHeldToTheRange) {
  EXPECT_EQ(ResultCountFromText(GbkText::FromCString(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ResultCountTest,
                         ::testing::Values(ResultCase{"100", 100}, ResultCase{"8.9", 8}, ResultCase{" 7", 7},
                                           ResultCase{"", 0}, ResultCase{"many", 0}, ResultCase{"-12", 0},
                                           ResultCase{"1e400", 10000000}, ResultCase{"-1e400", 0},
                                           ResultCase{"99999999999", 10000000}, ResultCase{"10000000", 10000000}));

}  // namespace
