#include "base/gbk_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/runtime_hooks.h"

namespace {

TEST(GbkText, KeepsTheBytesBeforeTheFirstNul) {
  EXPECT_EQ(GbkText(std::string("ab\0cd", 5)).Bytes(), "ab");
  EXPECT_EQ(GbkText(std::string_view("\0x", 2)).Length(), 0);
  EXPECT_EQ(GbkText::FromCString(nullptr).Length(), 0);
  EXPECT_EQ(ByteArray(std::string("ab\0cd", 5)).ToText(), GbkText("ab"));
}

TEST(GbkText, LiteralsConvertToGbkAndBack) {
  GbkText search = "搜索"_gbk;
  EXPECT_EQ(search.Bytes(), "\xCB\xD1\xCB\xF7");
  EXPECT_EQ(search.ToUtf8(), "搜索");
  EXPECT_EQ("中"_gbk.Bytes(), "\xD6\xD0");
  EXPECT_EQ("plain"_gbk, GbkText("plain"));
  // The second use of the same literal comes from the cache and must be the same text.
  for (int i = 0; i < 2; ++i) EXPECT_EQ("运行时出错!"_gbk.ToUtf8(), "运行时出错!");
}

// A literal text refers to the literal until it changes; every reader sees the same bytes as
// a text built at run time, and changing a copy leaves the original alone.
TEST(GbkText, AsciiLiteralBehavesAsABuiltText) {
  const GbkText literal = "abc";
  const GbkText built(std::string("abc"));
  EXPECT_EQ(literal, built);
  EXPECT_EQ(literal.Bytes(), "abc");
  EXPECT_EQ(&literal.Bytes(), &GbkText("abc").Bytes()) << "one string per literal";
  EXPECT_STREQ(literal.CStr(), "abc");
  EXPECT_EQ(literal.Length(), 3);
  EXPECT_EQ(literal.ByteAt(2), 'c');
  EXPECT_LT(GbkText("abb"), built);
  EXPECT_TRUE(GbkText("").IsEmpty());
  EXPECT_EQ(GbkText("ab\0cd").Bytes(), "ab");

  GbkText copy = literal;
  copy += "d";
  EXPECT_EQ(copy.Bytes(), "abcd");
  EXPECT_EQ(literal.Bytes(), "abc");
  EXPECT_EQ(GbkText("x") + "y" + "搜"_gbk, GbkText(std::string("xy\xCB\xD1")));
}

TEST(GbkCharLength, LeadThenTrailIsOneCharacter) {
  struct Case {
    std::string bytes;
    std::size_t at;
    std::size_t expected;
  };
  const Case cases[] = {
      {"a", 0, 1},
      {"\x81\x40", 0, 2},   // lowest lead, lowest trail
      {"\xFE\xFE", 0, 2},   // highest lead, highest trail
      {"\xB0\xA1", 0, 2},   // 啊
      {"\x81\x7E", 0, 2},
      {"\x81\x80", 0, 2},
      {"\x81\x7F", 0, 1},   // 7F is never a trail byte
      {"\x81\x3F", 0, 1},   // below the trail range: digits and punctuation stand alone
      {"\x81\xFF", 0, 1},
      {"\x80\x41", 0, 1},   // 80 and FF lead nothing
      {"\xFF\x41", 0, 1},
      {"\xB0", 0, 1},        // a lead byte at the end
      {"a\xB0\xA1", 1, 2},
      {"\xB0\xA1\xB0", 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkCharLength(c.bytes, c.at), c.expected) << testing::PrintToString(c.bytes) << " at " << c.at;
  }
}

TEST(GbkText, FromUtf8MarksWhatGbkCannotHold) {
  EXPECT_EQ(GbkText::FromUtf8("a\xF0\x9F\x98\x80" "b").Bytes(), "a?b");  // an emoji
  EXPECT_EQ(GbkText::FromUtf8("a\xFF" "b").Bytes(), "a?b");              // a bad UTF-8 byte
}

TEST(ByteArray, LeftTakesAtMostTheWholeBlock) {
  ByteArray bytes(std::string("a\0bc", 4));
  EXPECT_EQ(bytes.Left(0).Length(), 0);
  EXPECT_EQ(bytes.Left(-3).Length(), 0);
  EXPECT_EQ(bytes.Left(2).Bytes(), std::string("a\0", 2));
  EXPECT_EQ(bytes.Left(99), bytes);
}

struct FatalRaised : std::runtime_error {
  FatalRaised(FatalError number, std::string text)
      : std::runtime_error("fatal"), number(number), text(std::move(text)) {}
  FatalError number;
  std::string text;
};

class TextArrayIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFatalErrorHook([](FatalError number, const GbkText& text) {
      throw FatalRaised(number, text.ToUtf8());
    });
  }
  void TearDown() override { InstallFatalErrorHook(nullptr); }
};

TEST_F(TextArrayIndex, InsideOneToCountReadsTheElement) {
  TextArray array{"a", "b"};
  EXPECT_EQ(array.At(1), GbkText("a"));
  EXPECT_EQ(array.At(2), GbkText("b"));
  array.At(2) = "c";
  EXPECT_EQ(array.At(2), GbkText("c"));
}

TEST_F(TextArrayIndex, OutsideOneToCountIsTheFatalError) {
  TextArray array{"a", "b"};
  for (int32_t index : {0, -1, 3}) {
    try {
      array.At(index);
      ADD_FAILURE() << "index " << index << " was read";
    } catch (const FatalRaised& raised) {
      EXPECT_EQ(raised.number, FatalError::kIndexOutOfRange);
      EXPECT_EQ(raised.text, "数组成员访问越界");
    }
  }
  const TextArray empty;
  EXPECT_THROW(empty.At(1), FatalRaised);
}

TEST(RuntimeFatalErrorDefault, WritesTheMessageAndAborts) {
  EXPECT_DEATH(RuntimeFatalError(FatalError::kOutOfMemory, "内存不足"_gbk), "运行时出错!\n2 内存不足");
}

int pumped = 0;

TEST(EventsPump, DoesNothingUntilAPumpIsInstalled) {
  pumped = 0;  // a repeat of the case counts afresh
  EventsPump();
  InstallEventsPump([] { ++pumped; });
  EventsPump();
  EventsPump();
  InstallEventsPump(nullptr);
  EventsPump();
  EXPECT_EQ(pumped, 2);
}

}  // namespace
