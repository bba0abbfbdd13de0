/*
 * Checks the text-number helpers. ValueToNumber reads the longest decimal number at the start of a
 * text, after leading blanks, and gives 0 when none is there. ValueToInt truncates that number
 * toward zero and saturates at the int32_t limits. ValueToText prints integers exactly and doubles
 * like %.13g. ValueToHexText prints upper-case hex with no leading zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/text_ops.h"

namespace {

// One row per case: the input text and both expected results; name becomes the test's suffix, so
// it must be unique and hold only letters, digits and underscores.
struct NumberCase {
  const char* name;
  std::string text;
  double number;
  int32_t integer;
};

class ValueToNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ValueToNumberTest, ReadsTheLongestNumberAtTheStart) {
  const NumberCase& c = GetParam();
  EXPECT_DOUBLE_EQ(ValueToNumber(c.text), c.number);
  // The integer is the number truncated toward zero, as "-3.75" gives -3 and "25E-1x" (2.5) gives
  // 2.
  EXPECT_EQ(ValueToInt(c.text), c.integer);
}

// An exponent is taken only with digits after it: in "2e+x" the "e+" is dropped, leaving 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueToNumberTest,
    ::testing::Values(
        NumberCase{"empty", "", 0, 0},
        NumberCase{"no_number", "abc", 0, 0},
        NumberCase{"trailing_text", "12abc", 12, 12},
        NumberCase{"leading_blanks", " \t\r\n42", 42, 42},
        NumberCase{"negative_fraction", "-3.75", -3.75, -3},
        NumberCase{"plus_sign", "+7", 7, 7},
        NumberCase{"point_first", ".5", 0.5, 0},
        NumberCase{"point_last", "5.", 5, 5},
        NumberCase{"point_alone", ".", 0, 0},
        NumberCase{"sign_alone", "-", 0, 0},
        NumberCase{"sign_then_blank", "- 5", 0, 0},
        NumberCase{"exponent", "1e3", 1000, 1000},
        NumberCase{"negative_exponent", "25E-1x", 2.5, 2},
        NumberCase{"exponent_without_digits", "1e", 1, 1},
        NumberCase{"exponent_sign_without_digits", "2e+x", 2, 2},
        NumberCase{"comma_ends_it", "1,5", 1, 1},
        NumberCase{"hex_is_not_read", "0x1A", 0, 0},
        NumberCase{"full_width_digits", "\xA3\xB1\xA3\xB2", 12, 12},  // １２
        NumberCase{"mixed_width", "1\xA3\xB2.\xA3\xB5", 12.5, 12},    // 1２.５
        NumberCase{"full_width_exponent", "3e\xA3\xB2", 300, 300},
        NumberCase{"gbk_text_after", "20734\xCC\xF5", 20734, 20734},
        NumberCase{"int_saturates_high", "99999999999", 99999999999.0, std::numeric_limits<int32_t>::max()},
        NumberCase{"int_saturates_low", "-99999999999", -99999999999.0, std::numeric_limits<int32_t>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

// Doubles keep at most 13 significant digits: 123456789012345.0 has 15, so it switches to exponent
// form, while 20734.0 prints with no point.
TEST(ValueToText, WholeNumbersInDecimalDoublesLikePercentPoint13g) {
  EXPECT_EQ(ValueToText(int64_t{-5}).Bytes(), "-5");
  EXPECT_EQ(ValueToText(int64_t{1} << 40).Bytes(), "1099511627776");
  EXPECT_EQ(ValueToText(int32_t{0}).Bytes(), "0");
  EXPECT_EQ(ValueToText(int32_t{1570}).Bytes(), "1570");
  EXPECT_EQ(ValueToText(20734.0).Bytes(), "20734");
  EXPECT_EQ(ValueToText(0.1).Bytes(), "0.1");
  EXPECT_EQ(ValueToText(1.0 / 3).Bytes(), "0.3333333333333");
  EXPECT_EQ(ValueToText(-2.5).Bytes(), "-2.5");
  EXPECT_EQ(ValueToText(1e20).Bytes(), "1e+20");
  EXPECT_EQ(ValueToText(123456789012345.0).Bytes(), "1.234567890123e+14");
}

// 0xFFFFFFFF checks that the top bit prints as a full eight digits.
TEST(ValueToHexText, UpperCaseWithoutLeadingZeros) {
  EXPECT_EQ(ValueToHexText(0).Bytes(), "0");
  EXPECT_EQ(ValueToHexText(9).Bytes(), "9");
  EXPECT_EQ(ValueToHexText(0xAB).Bytes(), "AB");
  EXPECT_EQ(ValueToHexText(0x0F00).Bytes(), "F00");
  EXPECT_EQ(ValueToHexText(0xFFFFFFFF).Bytes(), "FFFFFFFF");
}

}  // namespace
