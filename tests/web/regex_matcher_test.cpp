/*
 * Tests RegexMatcher, which runs one pattern over GBK text in Execute and then serves that run's
 * results: match and group texts with GBK byte offsets, counts, the stored pattern, Replace and
 * Clone. Each test builds a matcher, calls Execute and only then reads, since the getters answer
 * for the latest Execute alone. A pattern the engine refuses, or a search it abandons, leaves
 * every getter empty. Match and group numbers start at 1, and a missing one gives empty text at
 * position 0. Most tests are tables whose row name SCOPED_TRACE prints on failure.
 */
#include "web/regex_matcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/text_ops.h"

// Failure messages show texts as readable UTF-8.
void PrintTo(const GbkText& text, std::ostream* out) { *out << '"' << text.ToUtf8() << '"'; }

namespace {

// The page request's charset sniffing expression.
const GbkText kCharsetPattern = R"(<meta.+?charset=[^\w]?([-\w]+))";

// Comparing through UTF-8 lets the tables write expected texts as plain UTF-8 literals.
std::string Utf8(const GbkText& text) { return text.ToUtf8(); }

struct CharsetCase {
  const char* name;
  const char* page_utf8;
  const char* charset;  // submatch 1 of match 1, "" when the page declares none we can find
};

TEST(RegexMatcherTest, CharsetSniffingWithDefaultModes) {
  const CharsetCase cases[] = {
      {"capitals", R"(<HTML><META HTTP-EQUIV="Content-Type" CONTENT="text/html; CHARSET=GB2312">)",
       "GB2312"},
      {"quoted html5", R"(<meta charset="utf-8">)", "utf-8"},
      {"single quotes", "<meta charset='gbk' />", "gbk"},
      {"bare value", "<meta charset=gbk>", "gbk"},
      {"http-equiv", R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312" />)",
       "gb2312"},
      {"after Chinese title", "<title>两个中文</title><meta charset=\"UTF-8\">", "UTF-8"},
      {"charset on the next line", "<meta\ncharset=\"utf-8\">", ""},
      {"charset after CR LF", "<meta http-equiv=\"Content-Type\"\r\n content=\"charset=utf-8\">", ""},
      {"second tag on a later line",
       "<meta name=\"keywords\" content=\"表情\">\r\n<meta charset=\"big5\">", "big5"},
      {"empty value", R"(<meta charset="">)", ""},
      {"no meta tag", "<p>charset=utf-8</p>", ""},
      {"empty page", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegexMatcher matcher;
    // Execute returns true even when nothing matches, and a missing match then gives "" for group
    // 1. The default modes ignore case, so "CHARSET=" in the first row matches. Dot stops at line
    // breaks, so ".+?" cannot reach a charset on the next line. In the later-line row, the first
    // tag has no charset before its CR LF, so the match starts at the second tag. In the
    // empty-value row, "([-\w]+)" needs at least one character, so the row finds nothing.
    ASSERT_TRUE(matcher.Execute(kCharsetPattern, GbkText::FromUtf8(c.page_utf8)));
    EXPECT_EQ(Utf8(matcher.GetSubmatchText(1, 1)), c.charset);
  }
}

TEST(RegexMatcherTest, NoMatchGivesEmptyCollection) {
  RegexMatcher matcher;
  // A run with no match succeeds but leaves empty results. GetMatchText overwrites the 7 with 0,
  // and Replace returns the subject unchanged.
  ASSERT_TRUE(matcher.Execute("xyz", "abc"));
  EXPECT_EQ(matcher.GetMatchCount(), 0);
  EXPECT_EQ(matcher.GetSubmatchCount(), 0);
  int32_t position = 7;
  EXPECT_EQ(matcher.GetMatchText(1, &position), GbkText(""));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(matcher.GetSubmatchText(1, 1), GbkText(""));
  EXPECT_EQ(matcher.Replace("q"), GbkText("abc"));
}

TEST(RegexMatcherTest, RejectedPatternLeavesOnlyEmptyValues) {
  for (const char* pattern : {"(abc", "a)", "[z-a]", "*a", "a{2,1}"}) {
    SCOPED_TRACE(pattern);
    RegexMatcher matcher;
    // Unlike a run that merely finds nothing, a refused pattern makes Execute return false, and
    // Replace then gives "" rather than the subject.
    EXPECT_FALSE(matcher.Execute(GbkText::FromCString(pattern), "abc a) z a"));
    EXPECT_EQ(matcher.GetMatchCount(), 0);
    EXPECT_EQ(matcher.GetSubmatchCount(), 0);
    EXPECT_EQ(matcher.GetMatchText(1), GbkText(""));
    EXPECT_EQ(matcher.GetSubmatchText(1, 1), GbkText(""));
    EXPECT_EQ(matcher.Replace("x"), GbkText(""));
    // The pattern was handed over before the engine refused it.
    EXPECT_EQ(matcher.GetPattern(), GbkText::FromCString(pattern));
  }
}

TEST(RegexMatcherTest, BeforeAnyRunEverythingIsEmpty) {
  RegexMatcher matcher;
  // A matcher never run holds an empty pattern, and every getter gives its empty value.
  EXPECT_EQ(matcher.GetPattern(), GbkText(""));
  EXPECT_EQ(matcher.GetMatchCount(), 0);
  EXPECT_EQ(matcher.GetSubmatchCount(), 0);
  EXPECT_EQ(matcher.GetMatchText(1), GbkText(""));
  EXPECT_EQ(matcher.GetSubmatchText(1, 1), GbkText(""));
  EXPECT_EQ(matcher.Replace("x"), GbkText(""));
}

TEST(RegexMatcherTest, FailedRunDropsTheResultsOfTheRunBefore) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Execute("(a)", "a"));
  ASSERT_EQ(matcher.GetMatchCount(), 1);
  // The refused pattern also wipes the one match kept from the earlier successful run.
  EXPECT_FALSE(matcher.Execute("(", "a"));
  EXPECT_EQ(matcher.GetMatchCount(), 0);
  EXPECT_EQ(matcher.GetMatchText(1), GbkText(""));
  EXPECT_EQ(matcher.GetSubmatchText(1, 1), GbkText(""));
}

TEST(RegexMatcherTest, PathologicalBacktrackingGivesUpInsteadOfHanging) {
  RegexMatcher matcher;
  // With 1024 'a's and no 'b' for the lookbehind, the run can be split between "a" and "aa" in
  // exponentially many ways. Execute is expected to give up and return false rather than try them
  // all.
  EXPECT_FALSE(matcher.Execute("(a|aa)+[^a]?(?<=b)", GbkText(std::string(1024, 'a'))));
  EXPECT_EQ(matcher.GetMatchCount(), 0);
}

struct QuoteCase {
  bool quote_marker;
  const char* subject_utf8;
  const char* expected_utf8;
  const char* pattern_after_utf8;
};

TEST(RegexMatcherTest, QuoteMarkerStandsForADoubleQuoteOnlyWhenAsked) {
  const QuoteCase cases[] = {
      {true, "<a href=\"x.gif\">", "x.gif", "href=\"([^\"]+)\""},
      {true, "<a href=#引号x.gif#引号>", "", "href=\"([^\"]+)\""},
      {false, "<a href=#引号x.gif#引号>", "x.gif", "href=#引号([^\"]+)#引号"},
      {false, "<a href=\"x.gif\">", "", "href=#引号([^\"]+)#引号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject_utf8);
    RegexMatcher matcher;
    // With the last flag set, each marker in the pattern becomes a double quote before matching,
    // and GetPattern returns the rewritten pattern. With it cleared, the marker stays literal, so
    // only a subject carrying the marker itself matches.
    ASSERT_TRUE(matcher.Execute("href=#引号([^\"]+)#引号"_gbk, GbkText::FromUtf8(c.subject_utf8),
                                false, true, true, c.quote_marker));
    EXPECT_EQ(Utf8(matcher.GetSubmatchText(1, 1)), c.expected_utf8);
    EXPECT_EQ(Utf8(matcher.GetPattern()), c.pattern_after_utf8);
  }
}

struct ModeCase {
  const char* name;
  const char* pattern;
  const char* subject;
  bool case_sensitive;
  bool multiline;
  bool global;
  std::vector<std::string> matches;  // every match text, in order
};

TEST(RegexMatcherTest, ModesAndDialect) {
  // In multiline mode LF, CR LF and a lone CR each end a line. Without it, "$" holds only at the
  // very end, not before a final LF. After an empty match the search steps one whole character:
  // "x*" on "中文" matches empty at bytes 0, 2 and 4. "a*" on "baaa" gives "" at 0, "aaa" at 1 and
  // "" at 4, with no extra empty match right after "aaa".
  const ModeCase cases[] = {
      {"ignores case by default", "ABC", "xabcx", false, true, true, {"abc"}},
      {"case-sensitive", "ABC", "xabcx", true, true, true, {}},
      {"anchors at every line break", R"(^\w+$)", "one\ntwo\r\nthree\rfour", false, true, true,
       {"one", "two", "three", "four"}},
      {"anchors at the ends only", R"(^\w+$)", "one\ntwo", false, false, true, {}},
      {"start anchor without multiline", R"(^\w+)", "one\ntwo", false, false, true, {"one"}},
      {"end anchor ignores a final line break", "c$", "abc\n", false, false, true, {}},
      {"global off takes the first", R"(\d)", "a1b2c3", false, true, false, {"1"}},
      {"global takes all", R"(\d)", "a1b2c3", false, true, true, {"1", "2", "3"}},
      {"dot stops at LF", "a.b", "a\nb", false, true, true, {}},
      {"dot stops at CR", "a.b", "a\rb", false, true, true, {}},
      {"dot takes other characters", "a.b", "a b", false, true, true, {"a b"}},
      {"word class is ASCII", R"(\w+)", "中文abc_1", false, true, true, {"abc_1"}},
      {"non-word class takes Chinese", R"(\W+)", "中文abc", false, true, true, {"中文"}},
      {"lazy repetition", "<.+?>", "<a><b>", false, true, true, {"<a>", "<b>"}},
      {"optional item", "colou?r", "color colour", false, true, true, {"color", "colour"}},
      {"dialect escapes", R"(\x41\u4E2D)", "A中", true, true, true, {"A中"}},
      {"empty matches advance", "x*", "ab", false, true, true, {"", "", ""}},
      {"empty matches between Chinese", "x*", "中文", false, true, true, {"", "", ""}},
      {"empty match after a match", "a*", "baaa", false, true, true, {"", "aaa", ""}},
      {"empty pattern on empty subject", "", "", false, true, true, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegexMatcher matcher;
    // The three flags after the subject are case sensitivity, multiline and global, in that order.
    ASSERT_TRUE(matcher.Execute(GbkText::FromUtf8(c.pattern), GbkText::FromUtf8(c.subject),
                                c.case_sensitive, c.multiline, c.global));
    std::vector<std::string> found;
    for (int32_t n = 1; n <= matcher.GetMatchCount(); ++n)
      found.push_back(Utf8(matcher.GetMatchText(n)));
    EXPECT_EQ(found, c.matches);
  }
}

struct PositionCase {
  const char* name;
  GbkText pattern;
  GbkText subject;
  int32_t match;
  int32_t submatch;  // 0: the match itself
  GbkText text;
  int32_t position;
};

TEST(RegexMatcherTest, PositionsAreGbkByteOffsets) {
  // Offsets count GBK bytes, two per Chinese character, so "abc" after "中文" sits at 4. For the
  // charset row, "<title>" is 7 bytes, "中文" 4, "</title>" 8 and "<meta charset=" 14, so "gbk"
  // starts at 33.
  const PositionCase cases[] = {
      {"after two Chinese characters", "abc", "中文abc"_gbk, 1, 0, "abc", 4},
      {"at the start", "a", "abc", 1, 0, "a", 0},
      {"second match past Chinese", "x", "x中x"_gbk, 2, 0, "x", 3},
      {"Chinese match", "文"_gbk, "中文字"_gbk, 1, 0, "文"_gbk, 2},
      {"empty match after Chinese", "x*", "中文"_gbk, 3, 0, "", 4},
      {"after an invalid byte", "abc", GbkText(std::string_view("\xFF" "abc")), 1, 0, "abc", 1},
      {"after a lone lead byte", "abc", GbkText(std::string_view("\x81" "\x20" "abc")), 1, 0, "abc", 2},
      {"after an unmapped pair", "abc", GbkText(std::string_view("\xA1\x40" "abc")), 1, 0, "abc", 2},
      {"inside an unmapped pair takes it whole", "@", GbkText(std::string_view("\xA1\x40" "abc")), 1,
       0, GbkText(std::string_view("\xA1\x40")), 0},
      {"charset submatch", kCharsetPattern, "<title>中文</title><meta charset=gbk>"_gbk, 1, 1, "gbk",
       33},
      {"submatch is the first occurrence from the match start", "a(b)a(b)", "xabab", 1, 2, "b", 2},
      {"group that took no part sits at the match start", "x(y)?z", "中xz"_gbk, 1, 1, "", 2},
      {"missing match", "a", "a", 2, 0, "", 0},
      {"match number zero", "a", "a", 0, 0, "", 0},
      {"missing submatch", "(a)", "ba", 1, 2, "", 0},
      {"submatch number zero", "(a)", "ba", 1, 0, "a", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.Execute(c.pattern, c.subject));
    int32_t position = -99;
    // A group's position is where its text first occurs at or after the match start. In "xabab",
    // group 2 matched at byte 4 yet reports 2. A group that took no part reports the match start.
    const GbkText text = c.submatch == 0 ? matcher.GetMatchText(c.match, &position)
                                         : matcher.GetSubmatchText(c.match, c.submatch, &position);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(position, c.position);
  }
}

// An unmapped pair converts to two units; a match covering either takes the pair whole.
TEST(RegexMatcherTest, MalformedCharacterIsNeverSplit) {
  const GbkText pair(std::string_view("\xA1\x40"));
  RegexMatcher matcher;
  // The pair converts to two units, and "." matches each of them as the whole pair. That gives
  // three matches, with "a" at byte 2, and Replace wraps each one.
  ASSERT_TRUE(matcher.Execute(".", pair + "a"));
  ASSERT_EQ(matcher.GetMatchCount(), 3);
  EXPECT_EQ(matcher.GetMatchText(1), pair);
  EXPECT_EQ(matcher.GetMatchText(2), pair);
  int32_t position = -1;
  EXPECT_EQ(matcher.GetMatchText(3, &position), GbkText("a"));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(matcher.Replace("<$&>"), "<"_gbk + pair + "><" + pair + "><a>");
}

// The matcher and the text operations walk characters by one rule, so both find a character
// at the same byte, whatever stray bytes stand before it.
TEST(RegexMatcherTest, FindsCharactersWhereTheTextOperationsDo) {
  struct Case {
    std::string subject;
    const char* sought;
  };
  const Case cases[] = {
      {"\x81" "0", "0"}, {"\x80" "a", "a"}, {"\xFF" "a", "a"}, {"\x81\x7F" "b", "b"}, {"\xB0\xA1" "a", "a"},
      {"x\xB0", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.subject));
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.Execute(GbkText::FromCString(c.sought), c.subject));
    ASSERT_EQ(matcher.GetMatchCount(), 1);
    int32_t position = -1;
    matcher.GetMatchText(1, &position);
    // The matcher's position counts from 0 and is compared one higher, so TextFind's result counts
    // from 1.
    EXPECT_EQ(position + 1, TextFind(c.subject, GbkText::FromCString(c.sought)));
  }
}

TEST(RegexMatcherTest, SubmatchZeroIsMissing) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Execute("(a)", "ba"));
  int32_t position = -99;
  // Group 0 asked of GetSubmatchText is missing, not the whole match. The 0 in PositionCase
  // instead selects GetMatchText.
  EXPECT_EQ(matcher.GetSubmatchText(1, 0, &position), GbkText(""));
  EXPECT_EQ(position, 0);
}

TEST(RegexMatcherTest, SubmatchCountIsTheNumberOfGroups) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Execute(R"((\w+)@(\w+)(x)?)", "ann@host bob@web"));
  // The count is the pattern's three groups, including the optional one that took no part, and
  // that group gives "".
  EXPECT_EQ(matcher.GetSubmatchCount(), 3);
  EXPECT_EQ(matcher.GetSubmatchText(2, 1), GbkText("bob"));
  EXPECT_EQ(matcher.GetSubmatchText(2, 3), GbkText(""));
  ASSERT_TRUE(matcher.Execute(R"((\w+)@)", "none here"));
  // A run with no match reports 0 groups even though the pattern has one.
  EXPECT_EQ(matcher.GetSubmatchCount(), 0);
}

struct ReplaceCase {
  const char* name;
  const char* pattern;
  const char* subject;
  const char* replacement;
  bool global;
  const char* expected;
};

TEST(RegexMatcherTest, ReplaceForms) {
  // "$0" and group numbers past the count stay literal. With one group, "$10" reads as "$1"
  // followed by "0", giving "ab0c", and "$01" reads as group 1. "$`" and "$'" insert the subject's
  // text before and after the match.
  const ReplaceCase cases[] = {
      {"groups swapped", R"((\w+)@(\w+))", "ann@x bob@y", "$2:$1", true, "x:ann y:bob"},
      {"whole match", "b", "abc", "[$&]", true, "a[b]c"},
      {"text before and after", "b", "abc", "<$`|$'>", true, "a<a|c>c"},
      {"dollar dollar", "b", "abc", "$$", true, "a$c"},
      {"group zero is literal", "(b)", "abc", "$0", true, "a$0c"},
      {"missing group is literal", "(b)", "abc", "$2", true, "a$2c"},
      {"two digits fall back to one", "(b)", "abc", "$10", true, "ab0c"},
      {"leading zero", "(b)", "abc", "$01", true, "abc"},
      {"unknown form is literal", "b", "abc", "$x$", true, "a$x$c"},
      {"two-digit group", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "abcdefghijkl", "$12$11$1", true,
       "lka"},
      {"group that took no part", "(a)|(b)", "b", "[$1]", true, "[]"},
      {"global off replaces the first", "o", "foo", "0", false, "f0o"},
      {"global replaces all", "o", "foo", "0", true, "f00"},
      {"ignores case", "A", "aA", "x", true, "xx"},
      {"Chinese around the match", "文", "中文字", "<$`$'>", true, "中<中字>字"},
      {"empty matches", "x*", "ab", "-", true, "-a-b-"},
      {"no match", "q", "abc", "x", true, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.Execute(GbkText::FromUtf8(c.pattern), GbkText::FromUtf8(c.subject), false,
                                true, c.global));
    EXPECT_EQ(Utf8(matcher.Replace(GbkText::FromUtf8(c.replacement))), c.expected);
  }
}

TEST(RegexMatcherTest, ReplaceDefaultsToRemovingTheMatches) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Execute(R"(\d)", "a1b2"));
  // With no argument, Replace deletes each match. Both digits go because Execute's default is
  // global.
  EXPECT_EQ(matcher.Replace(), GbkText("ab"));
}

TEST(RegexMatcherTest, CloneOutlivesItsSourceAndKeepsItsResults) {
  auto source = std::make_unique<RegexMatcher>();
  ASSERT_TRUE(source->Execute(kCharsetPattern, "<meta charset=utf-8>"));
  // The clone copies the pattern and the results, and is used after the source is destroyed.
  auto clone = source->Clone();
  auto second = source->Clone();
  ASSERT_TRUE(second->Execute("x", "y"));  // a later run of one object leaves the others alone
  source.reset();

  EXPECT_EQ(clone->GetPattern(), kCharsetPattern);
  EXPECT_EQ(clone->GetMatchCount(), 1);
  EXPECT_EQ(clone->GetSubmatchText(1, 1), GbkText("utf-8"));
  // The charset match ends after "utf-8", so the ">" after it survives the replacement.
  EXPECT_EQ(clone->Replace("x"), GbkText("x>"));
  EXPECT_EQ(second->GetMatchCount(), 0);
  EXPECT_TRUE(clone->Execute("a", "aa"));
  EXPECT_EQ(clone->GetMatchCount(), 2);
}

TEST(RegexMatcherTest, CloneOfAFreshMatcherIsFresh) {
  RegexMatcher matcher;
  // Cloning a matcher that has never run gives an equally empty one.
  const auto clone = matcher.Clone();
  EXPECT_EQ(clone->GetPattern(), GbkText(""));
  EXPECT_EQ(clone->GetMatchCount(), 0);
}

}  // namespace
