/*
 * Checks the GBK text operations through tables of cases. Searching, replacing and splitting match
 * only at character starts, walking lead and trail bytes, so bytes that span two characters never
 * match and a trail byte is never a start. Ignoring case folds only ASCII letters that start a
 * character. Positions are 1-based byte offsets with -1 for not found, and cutting clamps to the
 * text.
 */
#include "base/text_ops.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// 中 and 心 in GBK: the bytes D0 D0 stand across the two characters, never as one.
const std::string kZhongXin = "\xD6\xD0\xD0\xC4";
// A GBK character whose second byte is the ASCII letter A.
const std::string kTrailA = "\x81\x41";

// start and expected are 1-based byte positions; expected -1 means not found.
struct FindCase {
  const char* name;
  std::string text;
  std::string sub;
  int32_t start;
  bool ignore_case;
  int32_t expected;
};

class TextFindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(TextFindTest, FindsTheFirstOccurrenceAtACharacterStart) {
  const FindCase& c = GetParam();
  EXPECT_EQ(TextFind(c.text, c.sub, c.start, c.ignore_case), c.expected);
}

// From start 4 in "abcabc" the second c is found at 6; a start of 0 or below acts as 1. An empty
// sub is found at 1 whatever the start, unless the start is past the end or the text is empty.
// Starting at byte 2 of kZhongXin the walk reads D0 D0 as one character and finds it at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFindTest,
    ::testing::Values(
        FindCase{"first", "abcabc", "c", 1, false, 3},
        FindCase{"from_start_position", "abcabc", "c", 4, false, 6},
        FindCase{"at_start_position", "abcabc", "c", 6, false, 6},
        FindCase{"start_zero_counts_as_one", "abcabc", "a", 0, false, 1},
        FindCase{"negative_start_counts_as_one", "abcabc", "b", -5, false, 2},
        FindCase{"start_after_last_byte", "abc", "c", 4, false, -1},
        FindCase{"absent", "abc", "d", 1, false, -1},
        FindCase{"sub_longer_than_text", "ab", "abc", 1, false, -1},
        FindCase{"empty_sub_found_at_one", "abc", "", 1, false, 1},
        FindCase{"empty_sub_at_one_whatever_start", "abc", "", 3, false, 1},
        FindCase{"empty_sub_past_the_end", "abc", "", 4, false, -1},
        FindCase{"empty_sub_in_empty_text", "", "", 1, false, -1},
        FindCase{"bytes_across_two_characters", kZhongXin, "\xD0\xD0", 1, false, -1},
        FindCase{"second_character", kZhongXin, "\xD0\xC4", 1, false, 3},
        FindCase{"walk_begins_at_start_position", kZhongXin, "\xD0\xD0", 2, false, 2},
        FindCase{"second_byte_never_a_start", kTrailA + "A", "A", 1, false, 3},
        FindCase{"lone_lead_byte_at_end", "ab\xB0", "\xB0", 1, false, 3},
        FindCase{"case_considered", "ABC", "b", 1, false, -1},
        FindCase{"case_ignored", "ABC", "b", 1, true, 2},
        FindCase{"case_ignored_mixed", "xHeLLo", "hello", 1, true, 2},
        FindCase{"only_letters_fold", "[", "{", 1, true, -1},
        FindCase{"at_sign_not_folded", "@", "`", 1, true, -1},
        FindCase{"gbk_second_byte_not_folded", kTrailA, "\x81\x61", 1, true, -1},
        FindCase{"gbk_exact_with_ignore_case", "x" + kTrailA, kTrailA, 1, true, 2},
        // A byte that cannot lead, or a lead byte without a valid trail byte, is one character
        // of its own: the byte after it is a character start, and a letter there folds.
        FindCase{"byte_80_stands_alone", "\x80" "a", "a", 1, false, 2},
        FindCase{"byte_ff_stands_alone", "\xFF" "a", "A", 1, true, 2},
        FindCase{"lead_before_a_digit", "\x81" "0", "0", 1, false, 2},
        FindCase{"lead_before_7f", "\x81\x7F", "\x7F", 1, false, 2},
        FindCase{"lead_before_a_letter_is_a_pair", "\xFE" "a", "a", 1, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A null position searches the whole text; a position p takes only occurrences ending before byte
// p. For "bc" in "abcabc" with p = 6 the one at 5 ends at 6 and is excluded, so 2; with p = 7 it
// is 5.
struct FindReverseCase {
  const char* name;
  std::string text;
  std::string sub;
  std::optional<int32_t> position;
  bool ignore_case;
  int32_t expected;
};

class TextFindReverseTest : public ::testing::TestWithParam<FindReverseCase> {};

TEST_P(TextFindReverseTest, FindsTheLastOccurrenceWhollyBeforeThePosition) {
  const FindReverseCase& c = GetParam();
  EXPECT_EQ(TextFindReverse(c.text, c.sub, c.position, c.ignore_case), c.expected);
}

// Unlike TextFind, an empty sub is not found here; a position beyond the text acts as the whole
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFindReverseTest,
    ::testing::Values(
        FindReverseCase{"whole_text", "a.b.x.y", ".", std::nullopt, false, 6},
        FindReverseCase{"position_after_last", "a.b.x.y", ".", 7, false, 6},
        FindReverseCase{"position_on_occurrence", "a.b.x.y", ".", 6, false, 4},
        FindReverseCase{"further_back", "a.b.x.y", ".", 4, false, 2},
        FindReverseCase{"nothing_before", "a.b.x.y", ".", 2, false, -1},
        FindReverseCase{"position_one", "a.b", ".", 1, false, -1},
        FindReverseCase{"position_beyond_text", "a.b", ".", 100, false, 2},
        FindReverseCase{"overlapping_position_excluded", "abcabc", "bc", 6, false, 2},
        FindReverseCase{"ending_just_before", "abcabc", "bc", 7, false, 5},
        FindReverseCase{"bytes_across_two_characters", kZhongXin, "\xD0\xD0", std::nullopt, false, -1},
        FindReverseCase{"case_ignored", "AbAB", "ab", std::nullopt, true, 3},
        FindReverseCase{"case_considered", "AbAB", "ab", std::nullopt, false, -1},
        FindReverseCase{"empty_sub", "abc", "", std::nullopt, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// TextMid(text, start, length) counts from 1; a start below 1 or past the end, or a length of 0 or
// less, gives an empty text, and a length running past the end is cut, so (5, 10) gives "ef". Left
// and Right give empty for counts of 0 or less and the whole text for counts beyond it.
TEST(TextCut, MidLeftRightClampToTheText) {
  const GbkText text = "abcdef";
  EXPECT_EQ(TextMid(text, 2, 3), GbkText("bcd"));
  EXPECT_EQ(TextMid(text, 5, 10), GbkText("ef"));
  EXPECT_EQ(TextMid(text, 0, 2), GbkText());
  EXPECT_EQ(TextMid(text, 7, 1), GbkText());
  EXPECT_EQ(TextMid(text, 2, 0), GbkText());
  EXPECT_EQ(TextMid(text, 2, -1), GbkText());
  EXPECT_EQ(TextLeft(text, 2), GbkText("ab"));
  EXPECT_EQ(TextLeft(text, 0), GbkText());
  EXPECT_EQ(TextLeft(text, -2), GbkText());
  EXPECT_EQ(TextLeft(text, 99), text);
  EXPECT_EQ(TextRight(text, 2), GbkText("ef"));
  EXPECT_EQ(TextRight(text, 0), GbkText());
  EXPECT_EQ(TextRight(text, -2), GbkText());
  EXPECT_EQ(TextRight(text, 99), text);
}

// trimmed is TextTrim's result and without_spaces TextRemoveSpaces'.
struct SpaceCase {
  const char* name;
  std::string text;
  std::string trimmed;
  std::string without_spaces;
};

class TextSpacesTest : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(TextSpacesTest, OnlyTheAsciiAndTheIdeographicSpaceAreSpaces) {
  const SpaceCase& c = GetParam();
  EXPECT_EQ(TextTrim(c.text).Bytes(), c.trimmed);
  EXPECT_EQ(TextRemoveSpaces(c.text).Bytes(), c.without_spaces);
}

// Trimming takes spaces off both ends only, while removal also drops those between; tab, CR and LF
// are never spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSpacesTest,
    ::testing::Values(
        SpaceCase{"ascii", "  a b  ", "a b", "ab"},
        SpaceCase{"ideographic", "\xA1\xA1" "a\xA1\xA1" "b\xA1\xA1", "a\xA1\xA1" "b", "ab"},
        SpaceCase{"tab_cr_lf_stay", "\ta\r\n", "\ta\r\n", "\ta\r\n"},
        SpaceCase{"only_spaces", " \xA1\xA1 ", "", ""},
        SpaceCase{"empty", "", "", ""},
        // 啊 is B0 A1; followed by a lone A1 the last two bytes look like a space but are not.
        SpaceCase{"a1_ending_a_character", "x\xB0\xA1\xA1", "x\xB0\xA1\xA1", "x\xB0\xA1\xA1"},
        SpaceCase{"character_then_space", "x\xB0\xA1\xA1\xA1", "x\xB0\xA1", "x\xB0\xA1"},
        // 80 is no lead byte, so the A1 A1 after it is a space.
        SpaceCase{"space_after_a_lone_80", "\x80\xA1\xA1", "\x80", "\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected result after replacing every match of sub.
struct ReplaceCase {
  const char* name;
  std::string text;
  std::string sub;
  std::string replacement;
  bool ignore_case;
  std::string expected;
};

class TextReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(TextReplaceTest, ReplacesLeftToRightResumingAfterEach) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(TextReplace(c.text, c.sub, c.replacement, c.ignore_case).Bytes(), c.expected);
}

// After each replacement the search resumes past the match in the original text: "aaa" with "aa"
// gives "ba", and a replacement holding sub is never searched again, so "aa" becomes "aaaa". An
// empty sub leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReplaceTest,
    ::testing::Values(
        ReplaceCase{"every_occurrence", "a-b-c", "-", "+", false, "a+b+c"},
        ReplaceCase{"resumes_after_replaced", "aaa", "aa", "b", false, "ba"},
        ReplaceCase{"replacement_holding_sub", "aa", "a", "aa", false, "aaaa"},
        ReplaceCase{"removal", "a b c", " ", "", false, "abc"},
        ReplaceCase{"case_considered", "abAB", "ab", "x", false, "xAB"},
        ReplaceCase{"case_ignored", "abAB", "ab", "x", true, "xx"},
        ReplaceCase{"never_across_characters", kZhongXin, "\xD0\xD0", "x", false, kZhongXin},
        ReplaceCase{"gbk_second_byte_untouched", kTrailA + "A", "a", "z", true, kTrailA + "z"},
        ReplaceCase{"empty_sub", "abc", "", "x", false, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// pieces is the expected output of TextSplit, in order.
struct SplitCase {
  const char* name;
  std::string text;
  std::string separator;
  std::vector<std::string> pieces;
};

class TextSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextSplitTest, GivesAPieceBeforeEverySeparator) {
  const SplitCase& c = GetParam();
  TextArray pieces = TextSplit(c.text, c.separator);
  std::vector<std::string> got;
  for (const GbkText& piece : pieces) got.push_back(piece.Bytes());
  EXPECT_EQ(got, c.pieces);
}

// Only an empty last piece is dropped: "a;b;" gives two pieces, while ";a" keeps its empty first
// one and ";" alone gives one empty piece. Empty text gives none, and an empty separator gives the
// whole text as one piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSplitTest,
    ::testing::Values(
        SplitCase{"two", "a;b", ";", {"a", "b"}},
        SplitCase{"empty_piece_between", "a;;b", ";", {"a", "", "b"}},
        SplitCase{"nothing_after_last", "a;b;", ";", {"a", "b"}},
        SplitCase{"empty_first", ";a", ";", {"", "a"}},
        SplitCase{"separator_alone", ";", ";", {""}},
        SplitCase{"no_separator", "abc", ";", {"abc"}},
        SplitCase{"empty_text", "", ";", {}},
        SplitCase{"long_separator", "a; b; c", "; ", {"a", "b", "c"}},
        SplitCase{"never_inside_a_character", kTrailA + "Ab", "A", {kTrailA, "b"}},
        SplitCase{"empty_separator", "abc", "", {"abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only A-Z and a-z fold: "[" and "{" are not letters and stay different, and the A that is the
// trail byte of kTrailA is left as it is.
TEST(TextCase, LowerAndCompareTouchAsciiLettersOnly) {
  EXPECT_EQ(TextToLower("AbC-Z" + kTrailA).Bytes(), "abc-z" + kTrailA);
  EXPECT_TRUE(TextCompareIgnoreCase("HeLLo", "hello"));
  EXPECT_FALSE(TextCompareIgnoreCase("hello", "hell"));
  EXPECT_FALSE(TextCompareIgnoreCase(kTrailA, std::string("\x81\x61")));
  EXPECT_FALSE(TextCompareIgnoreCase("[", "{"));
  EXPECT_TRUE(TextCompareExact("abc", "abc"));
  EXPECT_FALSE(TextCompareExact("abc", "ABC"));
}

// TextOfSpaces gives an empty text for a count of 0 or below; TextFromCharCode turns one byte code
// into a one-byte text.
TEST(TextMake, SpacesAndCharacterCodes) {
  EXPECT_EQ(TextOfSpaces(3).Bytes(), "   ");
  EXPECT_EQ(TextOfSpaces(0).Bytes(), "");
  EXPECT_EQ(TextOfSpaces(-1).Bytes(), "");
  EXPECT_EQ(TextFromCharCode('A').Bytes(), "A");
  EXPECT_EQ(TextFromCharCode(0xB0).Bytes(), "\xB0");
  EXPECT_EQ(TextFromCharCode(0).Bytes(), "");  // a text never holds a zero byte
}

}  // namespace
