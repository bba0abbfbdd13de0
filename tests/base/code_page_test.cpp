/*
 * Checks ConvertCodePage between GBK, UTF-8 and UTF-16LE through a table of cases, including how
 * each direction marks what it cannot convert: undecodable input becomes U+FFFD when the target is
 * UTF-8, and anything GBK cannot hold becomes '?'. DecodeCharsetToUtf8 is checked with charsets
 * given by name, where an unknown name returns false and leaves the output as it was. A last test
 * has four threads convert the same text at once and compares every result with one made
 * beforehand.
 */
#include "base/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The UTF-8 bytes of the replacement character; the cases append it to build the expected text of
// a failed conversion.
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The name becomes the test name through the generator at the end of the instantiation, so it uses
// only letters, digits and underscores, as gtest requires.
struct ConvertCase {
  const char* name;
  std::string bytes;
  CodePage from;
  CodePage to;
  std::string expected;
};

class ConvertCodePageTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertCodePageTest, ConvertsAndMarksWhatItCannot) {
  const ConvertCase& c = GetParam();
  EXPECT_EQ(ConvertCodePage(c.bytes, c.from, c.to), c.expected);
}

// UTF-16LE inputs and outputs are built with an explicit length because they hold zero bytes that
// a plain literal would end at. A bad GBK lead byte costs only itself, a GBK character cut off at
// the end becomes one replacement, and an emoji into UTF-16 becomes a four-byte surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertCodePageTest,
    ::testing::Values(
        ConvertCase{"gbk_to_utf8", "a\xD6\xD0", CodePage::kGbk, CodePage::kUtf8, "a中"},
        ConvertCase{"utf8_to_gbk", "中文", CodePage::kUtf8, CodePage::kGbk, "\xD6\xD0\xCE\xC4"},
        ConvertCase{"gbk_to_utf16", "A\xD6\xD0", CodePage::kGbk, CodePage::kUtf16Le, std::string("A\0\x2D\x4E", 4)},
        ConvertCase{"utf16_to_utf8", std::string("\x2D\x4E" "A\0", 4), CodePage::kUtf16Le, CodePage::kUtf8, "中A"},
        ConvertCase{"empty", "", CodePage::kGbk, CodePage::kUtf8, ""},
        ConvertCase{"euro_at_80", "\x80", CodePage::kGbk, CodePage::kUtf8, "€"},
        // A bad lead byte costs itself only: the space and letter after it survive.
        ConvertCase{"bad_gbk_pair_keeps_next_byte", "\x81\x20" "a", CodePage::kGbk, CodePage::kUtf8,
                    kReplacement + " a"},
        ConvertCase{"bad_gbk_byte_in_middle", "a\xFF" "b", CodePage::kGbk, CodePage::kUtf8, "a" + kReplacement + "b"},
        ConvertCase{"cut_gbk_character_at_end", "a\xD6", CodePage::kGbk, CodePage::kUtf8, "a" + kReplacement},
        ConvertCase{"bad_utf8_into_gbk", "a\xC3(b", CodePage::kUtf8, CodePage::kGbk, "a?(b"},
        ConvertCase{"bad_utf8_into_utf8", "a\xC3(b", CodePage::kUtf8, CodePage::kUtf8, "a" + kReplacement + "(b"},
        ConvertCase{"emoji_into_gbk", "x😀y", CodePage::kUtf8, CodePage::kGbk, "x?y"},
        ConvertCase{"emoji_into_utf16", "😀", CodePage::kUtf8, CodePage::kUtf16Le, std::string("\x3D\xD8\x00\xDE", 4)},
        ConvertCase{"lone_surrogate_unit", std::string("\x00\xD8" "A\0", 4), CodePage::kUtf16Le, CodePage::kUtf8,
                    kReplacement + "A"},
        ConvertCase{"odd_last_byte", std::string("A\0B", 3), CodePage::kUtf16Le, CodePage::kUtf8, "A" + kReplacement}),
    [](const auto& info) { return std::string(info.param.name); });

// A leading UTF-8 byte-order mark is dropped, and a lone UTF-16 surrogate becomes the replacement
// character as in ConvertCodePage. The last call checks the failure case: false, with the output
// string untouched.
TEST(DecodeCharsetToUtf8, AnyCharsetIconvKnows) {
  std::string utf8;
  ASSERT_TRUE(DecodeCharsetToUtf8("caf\xE9", "ISO-8859-1", &utf8));
  EXPECT_EQ(utf8, "café");
  ASSERT_TRUE(DecodeCharsetToUtf8("\xA4\xA4\xA4\xE5", "big5", &utf8));
  EXPECT_EQ(utf8, "中文");
  ASSERT_TRUE(DecodeCharsetToUtf8("\xEF\xBB\xBFok", "utf-8", &utf8));
  EXPECT_EQ(utf8, "ok");
  ASSERT_TRUE(DecodeCharsetToUtf8(std::string("\x00\xD8" "A\0", 4), "UTF-16LE", &utf8));
  EXPECT_EQ(utf8, kReplacement + "A");
  utf8 = "unchanged";
  EXPECT_FALSE(DecodeCharsetToUtf8("x", "no-such-charset", &utf8));
  EXPECT_EQ(utf8, "unchanged");
}

// The text repeats eight bytes 200 times, 1,600 bytes, mixing GBK pairs, ASCII and a bad FF byte.
// Each thread counts mismatches in its own slot of the vector, so the threads share no counter and
// need no lock; the join comes before the check.
TEST(ConvertCodePage, ThreadsConvertAtTheSameTime) {
  std::string long_text;
  for (int i = 0; i < 200; ++i) long_text += "\xD6\xD0\xCE\xC4" "abc\xFF";
  const std::string expected = ConvertCodePage(long_text, CodePage::kGbk, CodePage::kUtf8);
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i)
        if (ConvertCodePage(long_text, CodePage::kGbk, CodePage::kUtf8) != expected) ++mismatches[t];
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
