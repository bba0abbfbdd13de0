/*
 * Tests the two marker-cutting functions on GBK text. TextBetween returns the first piece between
 * a start and an end marker from a 1-based start position. AllTextsBetween empties an array and
 * fills it with every trimmed piece, shaped by an options struct. The pump fixture installs a hook
 * through base/runtime_hooks.h to count how often AllTextsBetween yields to events while it
 * searches, and to swap the caller's text during that search. Results are compared as UTF-8 so
 * failures print readable text.
 */
#include "web/text_markers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime_hooks.h"

namespace {

// start_position is 1-based; below one counts as one, and past the end gives empty text.
struct BetweenCase {
  const char* name;
  GbkText text;
  GbkText start_marker;
  GbkText end_marker;
  int32_t start_position;
  bool ignore_case;
  GbkText expected;
};

class TextBetweenTest : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenTest, CutsBetweenTheFirstStartMarkerAndTheNextEndMarker) {
  const BetweenCase& c = GetParam();
  EXPECT_EQ(TextBetween(c.text, c.start_marker, c.end_marker, c.start_position, c.ignore_case).ToUtf8(),
            c.expected.ToUtf8());
}

// "#引号" in a marker matches a double quote, but the same text inside the page does not match. The
// end marker is searched only after the start marker ends, so "aXa" with "aX" and "Xa" finds
// nothing. Letter case counts unless ignore_case is set. An empty start marker cuts from the
// text's start, while an empty end marker gives empty text. Position 2 in "[a][b]" skips the first
// "[" and yields "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenTest,
    ::testing::Values(
        BetweenCase{"quote_placeholder_in_markers", "<p x=\"1\" y=\"val\">", "y=#引号"_gbk, "#引号"_gbk, 1, false, "val"},
        BetweenCase{"text_holding_placeholder_unchanged", "y=#引号val#引号"_gbk, "y=#引号"_gbk, "#引号"_gbk, 1, false, ""},
        BetweenCase{"equal_markers", "文本3abc文本3"_gbk, "文本3"_gbk, "文本3"_gbk, 1, false, "abc"},
        BetweenCase{"end_only_before_start", "]x[abc", "[", "]", 1, false, ""},
        BetweenCase{"start_missing", "abc]", "[", "]", 1, false, ""},
        BetweenCase{"case_considered_by_default", "<A>v</A>", "<a>", "</a>", 1, false, ""},
        BetweenCase{"case_ignored", "<A>v</A>", "<a>", "</a>", 1, true, "v"},
        BetweenCase{"empty_start_marker", "abc;def;", "", ";", 1, false, "abc"},
        BetweenCase{"empty_end_marker", "[abc]", "[", "", 1, false, ""},
        BetweenCase{"markers_adjacent", "[]", "[", "]", 1, false, ""},
        BetweenCase{"only_the_first_pair", "[a [b]", "[", "]", 1, false, "a [b"},
        BetweenCase{"from_start_position", "[a][b]", "[", "]", 2, false, "b"},
        BetweenCase{"start_position_below_one", "[a][b]", "[", "]", -3, false, "a"},
        BetweenCase{"start_position_beyond_text", "[a]", "[", "]", 9, false, ""},
        BetweenCase{"empty_text", "", "[", "]", 1, false, ""},
        BetweenCase{"end_never_overlaps_start", "aXa", "aX", "Xa", 1, false, ""},
        BetweenCase{"chinese_value", "阅读：1234</li>"_gbk, "阅读："_gbk, "</li>", 1, false, "1234"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AllCase {
  const char* name;
  GbkText text;
  GbkText start_marker;
  GbkText end_marker;
  AllTextsBetweenOptions options;
  std::vector<GbkText> expected;
};

// Starts from the default options and applies one change, so each case lists only the fields it
// alters.
AllTextsBetweenOptions With(auto change) {
  AllTextsBetweenOptions options;
  change(options);
  return options;
}

class AllTextsBetweenTest : public ::testing::TestWithParam<AllCase> {};

TEST_P(AllTextsBetweenTest, CollectsEveryTrimmedPieceIntoAnEmptiedArray) {
  const AllCase& c = GetParam();
  // The array starts with two entries to show it is emptied before pieces are added.
  TextArray out{"old", "contents"};
  int32_t count = AllTextsBetween(c.text, c.start_marker, c.end_marker, out, c.options);
  std::vector<std::string> got;
  for (const GbkText& piece : out) got.push_back(piece.ToUtf8());
  std::vector<std::string> expected;
  for (const GbkText& piece : c.expected) expected.push_back(piece.ToUtf8());
  EXPECT_EQ(got, expected);
  // The returned count must match the entries actually left in the array.
  EXPECT_EQ(count, out.Count());
}

// Letter case is ignored by default, unlike TextBetween. An end marker can open the next pair, and
// trimming removes spaces and the two-byte space but keeps "\n". A piece must be shorter than
// max_length ("ab" passes 3, "abc" does not), and kept markers count towards that length. An empty
// piece survives only with a prefix or suffix, never with kept markers. A kept marker is added as
// given, not as found, and it sits outside the prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllTextsBetweenTest,
    ::testing::Values(
        AllCase{"case_ignored_empty_skipped", "<img a>, <IMG b> and <img >", "<img", ">", {}, {"a", "b"}},
        AllCase{"case_considered", "<IMG b><img a>", "<img", ">", With([](auto& o) { o.case_sensitive = true; }),
                {"a"}},
        AllCase{"end_marker_opens_next_pair", "|a|b|", "|", "|", {}, {"a", "b"}},
        AllCase{"empty_text", "", "<", ">", {}, {}},
        AllCase{"no_pair", "<a", "<", ">", {}, {}},
        AllCase{"only_spaces_trimmed", "[ \nx ]", "[", "]", {}, {"\nx"}},
        AllCase{"ideographic_space_trimmed", std::string("[\xA1\xA1x\xA1\xA1]"), "[", "]", {}, {"x"}},
        AllCase{"max_length", "[ab][abc]", "[", "]", With([](auto& o) { o.max_length = 3; }), {"ab"}},
        AllCase{"negative_max_length", "[a]", "[", "]", With([](auto& o) { o.max_length = -1; }), {}},
        AllCase{"prefix_alone_for_empty_pair", "[]", "[", "]", With([](auto& o) { o.prefix = "p"; }), {"p"}},
        AllCase{"prefix_and_suffix", "[a][ ]", "[", "]",
                With([](auto& o) { o.prefix = "<"; o.suffix = ">"; }), {"<a>", "<>"}},
        AllCase{"kept_markers_outside_prefix", "[a]", "[", "]",
                With([](auto& o) { o.prefix = "<"; o.keep_start_marker = true; o.keep_end_marker = true; }),
                {"[<a]"}},
        AllCase{"kept_markers_not_for_empty_piece", "[ ]", "[", "]",
                With([](auto& o) { o.keep_start_marker = true; o.keep_end_marker = true; }), {}},
        AllCase{"kept_markers_count_in_max_length", "[ab]", "[", "]",
                With([](auto& o) { o.keep_start_marker = true; o.max_length = 3; }), {}},
        AllCase{"kept_marker_as_given", "<IMG a>", "<img", ">",
                With([](auto& o) { o.keep_start_marker = true; }), {"<imga"}},
        AllCase{"start_position", "[a][b]", "[", "]", With([](auto& o) { o.start_position = 2; }), {"b"}},
        AllCase{"placeholder_taken_byte_for_byte", "#引号a#引号 \"b\""_gbk, "#引号"_gbk, "#引号"_gbk, {}, {"a"}},
        AllCase{"page_links", "page=2\">2</a>page=3\">3</a>", "page=", "\"", {}, {"2", "3"}},
        // Markers that would find the same pair for ever: the search stops at the repeat.
        AllCase{"empty_start_marker", "a;b;", "", ";", {}, {"a"}},
        AllCase{"empty_end_marker_with_prefix", "[a][b]", "[", "", With([](auto& o) { o.prefix = "p"; }), {"p"}},
        AllCase{"empty_end_marker_from_later_start", "[a][b]", "[", "",
                With([](auto& o) { o.prefix = "p"; o.start_position = 2; }), {"p"}},
        AllCase{"both_markers_empty", "abc", "", "", With([](auto& o) { o.suffix = "s"; }), {"s"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts calls of the pump that SetUp installs.
int pumps = 0;

class AllTextsBetweenPump : public ::testing::Test {
 protected:
  void SetUp() override {
    pumps = 0;
    InstallEventsPump([] { ++pumps; });
  }
  // The pump is removed after every test so it cannot fire in other tests.
  void TearDown() override { InstallEventsPump(nullptr); }
};

TEST_F(AllTextsBetweenPump, ThreeTimesAfterEveryPairAndOnceMoreAfterALimitedAppend) {
  struct Case {
    const char* text;
    int32_t max_length;
    int expected_pumps;
  };
  // Each pair found costs three pumps, and with a nonzero max_length each appended piece adds one
  // more: "[a][b]" at 10 gives 3·2+2 = 8, and "[ab][a]" at 2 gives 6+1 = 7.
  const Case cases[] = {
      {"no pair here", 0, 0},
      {"[a][ ]", 0, 6},    // an empty piece still counts as a pair
      {"[a][b]", 10, 8},   // each appended piece adds one
      {"[ab][a]", 2, 7},   // ab is too long: only a adds one
      {"[a", 0, 0},        // no end marker: no pair
  };
  for (const Case& c : cases) {
    pumps = 0;
    TextArray out;
    AllTextsBetweenOptions options;
    options.max_length = c.max_length;
    AllTextsBetween(GbkText::FromCString(c.text), "[", "]", out, options);
    EXPECT_EQ(pumps, c.expected_pumps) << c.text;
  }
}

// Global so that the pump lambda, which captures nothing, can reach it.
GbkText shared_page;

TEST_F(AllTextsBetweenPump, HandlersRunningInThePumpMayReplaceTheCallersText) {
  shared_page = "[a][b][c]";
  // Replaces the counting pump from SetUp; TearDown still removes it afterwards.
  InstallEventsPump([] { shared_page = "x"; });
  TextArray out;
  // Although the first pump turns the caller's text into "x", all three pieces of the original
  // text still come back.
  EXPECT_EQ(AllTextsBetween(shared_page, "[", "]", out), 3);
  EXPECT_EQ(out, (TextArray{"a", "b", "c"}));
}

}  // namespace
