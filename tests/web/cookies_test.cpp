/*
 * Tests the cookie helpers of web/cookies.h. MergeCookies takes the sent and received cookie
 * strings by reference: it rewrites sent to the merged result, which it also returns, and strips
 * the spaces out of received. The smaller helpers under it are checked one by one: name
 * extraction, lookup by name, joining without repeats, and searching an array.
 */
#include "web/cookies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// merged is what both the return value and sent must equal afterwards; received_after is what
// received must hold.
struct MergeCase {
  const char* name;
  GbkText sent;
  GbkText received;
  GbkText merged;
  GbkText received_after;
};

class MergeCookiesTest : public ::testing::TestWithParam<MergeCase> {};

// Copies the case's strings because MergeCookies writes into both arguments.
TEST_P(MergeCookiesTest, ReceivedFirstThenUnsetSentWithoutDeletedOrRepeated) {
  const MergeCase& c = GetParam();
  GbkText sent = c.sent;
  GbkText received = c.received;
  GbkText result = MergeCookies(sent, received);
  EXPECT_EQ(result.Bytes(), c.merged.Bytes());
  EXPECT_EQ(sent.Bytes(), c.merged.Bytes());
  EXPECT_EQ(received.Bytes(), c.received_after.Bytes());
}

// Worked: sent "a=1; b=2" and received "b=3" give "b=3; a=1". The received entries come first, the
// sent b is dropped because that name was received, then a=1 follows. A received "deleted" value
// drops the sent entry and is itself left out. An exact repeat appears once, but the same name
// with another value stays. Names compare with case. Spaces and the ideographic space are removed,
// but a tab is not. An entry without '=' is compared whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeCookiesTest,
    ::testing::Values(
        MergeCase{"received_replaces_sent", "a=1; b=2", "b=3", "b=3; a=1", "b=3"},
        MergeCase{"deleted_removes_sent", "a=1", "a=deleted", "", "a=deleted"},
        MergeCase{"repeated_entry_once", "", "a=1;a=1", "a=1", "a=1;a=1"},
        MergeCase{"same_name_other_value_kept", "", "a=1;a=2", "a=1; a=2", "a=1;a=2"},
        MergeCase{"names_compare_with_case", "A=1", "a=2", "a=2; A=1", "a=2"},
        MergeCase{"spaces_removed_everywhere", "x=a b", " y = 1 ", "y=1; x=ab", "y=1"},
        MergeCase{"ideographic_space_removed", std::string("x=a\xA1\xA1" "b"), "", "x=ab", ""},
        MergeCase{"both_empty", "", "", "", ""},
        MergeCase{"first_of_two_sent_with_one_name", "a=1; a=2", "", "a=1", ""},
        MergeCase{"short_entry_compared_whole", "k=v", "deleted", "deleted; k=v", "deleted"},
        MergeCase{"tab_is_no_space", "a=\t1", "", "a=\t1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is the part before the first '=', trimmed of spaces; with no '=' it is the whole entry
// trimmed; with '=' first it is empty.
TEST(CookieName, PartBeforeTheFirstEqualsTrimmed) {
  EXPECT_EQ(CookieName(" sid =1=2").Bytes(), "sid");
  EXPECT_EQ(CookieName("  flag ").Bytes(), "flag");
  EXPECT_EQ(CookieName("=value").Bytes(), "");
  EXPECT_EQ(CookieName("").Bytes(), "");
}

// Answers 1 or 0. Entry names are trimmed before the byte comparison, so " B =2" matches "B" but
// not "b".
TEST(CookieListHasName, ComparesNamesByteForByte) {
  const TextArray entries{"a=1", " B =2"};
  EXPECT_EQ(CookieListHasName(entries, "a"), 1);
  EXPECT_EQ(CookieListHasName(entries, "B"), 1);
  EXPECT_EQ(CookieListHasName(entries, "b"), 0);
  EXPECT_EQ(CookieListHasName(TextArray(), "a"), 0);
}

// Later repeats are dropped and the pieces that stay are joined with the same separator they were
// split on.
TEST(SplitJoinUnique, KeepsEachPieceAtItsFirstPlace) {
  EXPECT_EQ(SplitJoinUnique("a; b; a", "; ").Bytes(), "a; b");
  EXPECT_EQ(SplitJoinUnique("b;a;b;a", ";").Bytes(), "b;a");
  EXPECT_EQ(SplitJoinUnique("", "; ").Bytes(), "");
}

// The comparison is case-sensitive, and an empty array or a missing element gives -1.
TEST(FindInTextArray, FirstEqualElementOrMinusOne) {
  EXPECT_EQ(FindInTextArray(TextArray(), "a"), -1);
  const TextArray array{"x", "a", "a"};
  EXPECT_EQ(FindInTextArray(array, "a"), 2);
  EXPECT_EQ(FindInTextArray(array, "A"), -1);
}

}  // namespace
