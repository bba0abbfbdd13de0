/*
 * Tests the text conversions of web/code_pages.h: percent-encoding of GBK text under its two
 * switches, GBK to UTF-8, and moving text in a given code page to and from UTF-16 byte buffers.
 * Every check compares raw bytes, so a terminator of the wrong length or a lost byte shows as a
 * mismatch. The functions are pure: no server or shared state is involved, and the cases can run
 * in any order.
 */
#include "web/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies exactly bytes.size() bytes, so the zero bytes inside the literals reach the ByteArray
// instead of ending it.
ByteArray Bytes(std::string_view bytes) { return ByteArray(bytes.data(), bytes.size()); }

// keep_safe leaves the unreserved bytes as they are; utf8 turns the GBK text into UTF-8 before
// encoding; expected is the exact encoded output.
struct UrlEncodeCase {
  const char* name;
  GbkText text;
  bool keep_safe;
  bool utf8;
  std::string expected;
};

class UrlEncodeTest : public ::testing::TestWithParam<UrlEncodeCase> {};

TEST_P(UrlEncodeTest, PercentEncodesEveryByteButTheSafeOnes) {
  const UrlEncodeCase& c = GetParam();
  EXPECT_EQ(UrlEncode(c.text, c.keep_safe, c.utf8).Bytes(), c.expected);
}

// With keep_safe false even letters are escaped ("ab" gives "%61%62"). With it true, letters,
// digits, '-' and '.' stay, but '_', '~', '/', '*' and '+' are still escaped. Each escape is two
// upper-case hex digits, so a tab pads to "%09". A space becomes "%20", not '+'.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEncodeTest,
    ::testing::Values(
        UrlEncodeCase{"empty", "", false, false, ""},
        UrlEncodeCase{"empty_keep_safe", "", true, false, ""},
        UrlEncodeCase{"empty_utf8", "", false, true, ""},
        UrlEncodeCase{"empty_both", "", true, true, ""},
        UrlEncodeCase{"safe_bytes", "a b-_.~", true, false, "a%20b-%5F.%7E"},
        UrlEncodeCase{"letters_escaped_without_options", "ab", false, false, "%61%62"},
        UrlEncodeCase{"single_hex_digit_padded", "\t", false, false, "%09"},
        UrlEncodeCase{"unsafe_ascii", "/*+Z9", true, false, "%2F%2A%2BZ9"},
        UrlEncodeCase{"gbk_as_utf8", "中"_gbk, true, true, "%E4%B8%AD"},
        UrlEncodeCase{"gbk_bytes", "中"_gbk, true, false, "%D6%D0"},
        UrlEncodeCase{"keyword", "熊猫 头"_gbk, true, true, "%E7%86%8A%E7%8C%AB%20%E5%A4%B4"}),
    [](const auto& info) { return std::string(info.param.name); });

// The empty text must give empty output, and a byte outside GBK must not stop the conversion of
// the bytes after it.
TEST(GbkToUtf8, ConvertsTheWholeText) {
  EXPECT_EQ(GbkToUtf8("中文abc"_gbk).Bytes(), "中文abc");
  EXPECT_EQ(GbkToUtf8("").Bytes(), "");
  EXPECT_EQ(GbkToUtf8(std::string("a\xFF" "b")).Bytes(), "a\xEF\xBF\xBD" "b");  // a bad byte does not end it
}

// The second argument is the code page the input is read in. The result always ends in a two-byte
// zero unit, even for empty input.
TEST(TextToUtf16Bytes, EndsWithTheTerminatorInTheAnsiMeasure) {
  EXPECT_EQ(TextToUtf16Bytes("中"_gbk, 936).Bytes(), std::string("\x2D\x4E\0\0", 4));
  EXPECT_EQ(TextToUtf16Bytes("", 936).Bytes(), std::string("\0\0", 2));
  // E4 B8 AD is one character in UTF-8 but measures two in GBK: the buffer keeps that size.
  EXPECT_EQ(TextToUtf16Bytes(std::string("\xE4\xB8\xAD"), 65001).Bytes(), std::string("\x2D\x4E\0\0\0\0", 6));
  // Two GBK characters read as bad UTF-8 give four units where GBK measures two: still whole.
  ByteArray wide = TextToUtf16Bytes(std::string("\xB0\xA1\xB0\xA1"), 65001);
  // Four two-byte units plus the two-byte terminator make ten bytes.
  EXPECT_EQ(wide.Bytes(), std::string("\xFD\xFF\xFD\xFF\xFD\xFF\xFD\xFF\0\0", 10));
}

// Reads two-byte units up to the first zero unit and writes them in the given code page; code page
// 0 gives the same bytes as the gbk_bytes case of UrlEncode.
TEST(Utf16BytesToText, StopsAtTheFirstZeroUnit) {
  EXPECT_EQ(Utf16BytesToText(Bytes(std::string_view("\x2D\x4E\0\0", 4)), 65001).Bytes(), "中");
  EXPECT_EQ(Utf16BytesToText(Bytes(std::string_view("\x2D\x4E\0\0", 4)), 0).Bytes(), "\xD6\xD0");
  // The zero unit after 'A' ends the text, so 'B' is never read.
  EXPECT_EQ(Utf16BytesToText(Bytes(std::string_view("A\0\0\0B\0", 6)), 65001).Bytes(), "A");
  EXPECT_EQ(Utf16BytesToText(ByteArray(), 65001).Bytes(), "");
  // A character GBK cannot hold takes three UTF-8 bytes: it still converts whole.
  EXPECT_EQ(Utf16BytesToText(Bytes(std::string_view("\xAC\x20\x3D\xD8\x00\xDE", 6)), 65001).Bytes(), "€😀");
}

// Empty text gives an empty buffer in both modes, without even a terminator. Otherwise the default
// adds a two-byte zero unit at the end, and passing true leaves it off.
TEST(GbkToUtf16Bytes, EmptyTextGivesNoTerminator) {
  EXPECT_EQ(GbkToUtf16Bytes("").Length(), 0);
  EXPECT_EQ(GbkToUtf16Bytes("", true).Length(), 0);
  EXPECT_EQ(GbkToUtf16Bytes("A").Bytes(), std::string("A\0\0\0", 4));
  EXPECT_EQ(GbkToUtf16Bytes("A", true).Bytes(), std::string("A\0", 2));
  EXPECT_EQ(GbkToUtf16Bytes("中"_gbk).Bytes(), std::string("\x2D\x4E\0\0", 4));
}

// A trailing odd byte is dropped, as "A\0B" gives "A". A surrogate pair for a character outside
// GBK, or a lone surrogate, each become a single '?'.
TEST(Utf16BytesToGbk, ConvertsUpToAZeroUnitOrWhole) {
  struct Case {
    std::string utf16;
    std::string gbk;
  };
  const Case cases[] = {
      {std::string("A\0B\0", 4), "AB"},
      {std::string("A\0\0\0B\0", 6), "A"},
      {std::string("A\0B", 3), "A"},
      {"", ""},
      {std::string("\x2D\x4E", 2), "\xD6\xD0"},
      {std::string("\x3D\xD8\x00\xDE" "A\0", 6), "?A"},  // not in GBK
      {std::string("\x00\xD8" "A\0", 4), "?A"},          // a lone surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16BytesToGbk(Bytes(c.utf16)).Bytes(), c.gbk);
}

// Text made only of GBK characters comes back byte for byte from UTF-16, whether the terminator
// was written or not.
TEST(GbkUtf16, RoundTripKeepsGbkText) {
  const GbkText text = "主页 熊猫头表情包 ABC-123"_gbk;
  EXPECT_EQ(Utf16BytesToGbk(GbkToUtf16Bytes(text)), text);
  EXPECT_EQ(Utf16BytesToGbk(GbkToUtf16Bytes(text, true)), text);
}

}  // namespace
