// Numbers read from and written as text, independent of the process locale (the GUI sets
// one, and a decimal comma must never change what a page's number reads as).
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/text_ops.h"

namespace {

// The ASCII digit a character at text[at] stands for, full-width ０ to ９ (A3 B0 to A3 B9)
// included, with the number of bytes it takes; 0 bytes when it is no digit.
std::size_t DigitAt(std::string_view text, std::size_t at, char* digit) {
  if (at >= text.size()) return 0;
  unsigned char c = static_cast<unsigned char>(text[at]);
  if (c >= '0' && c <= '9') {
    *digit = static_cast<char>(c);
    return 1;
  }
  if (c == 0xA3 && at + 1 < text.size()) {
    unsigned char d = static_cast<unsigned char>(text[at + 1]);
    if (d >= 0xB0 && d <= 0xB9) {
      *digit = static_cast<char>('0' + (d - 0xB0));
      return 2;
    }
  }
  return 0;
}

// Appends the run of digits at text[at] to out and returns the position after it.
std::size_t ReadDigits(std::string_view text, std::size_t at, std::string& out) {
  char digit;
  while (std::size_t length = DigitAt(text, at, &digit)) {
    out.push_back(digit);
    at += length;
  }
  return at;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The longest beginning that forms a decimal number, rewritten in ASCII; empty when none.
std::string NumberPrefix(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::string number;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.push_back(text[at++]);
  std::size_t digits_before = number.size();
  at = ReadDigits(text, at, number);
  bool has_digits = number.size() > digits_before;
  if (at < text.size() && text[at] == '.') {
    std::string fraction = ".";
    std::size_t after = ReadDigits(text, at + 1, fraction);
    if (has_digits || fraction.size() > 1) {
      number += fraction;
      at = after;
      has_digits = true;
    }
  }
  if (!has_digits) return {};
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::string exponent = "e";
    std::size_t after = at + 1;
    if (after < text.size() && (text[after] == '+' || text[after] == '-')) exponent.push_back(text[after++]);
    std::size_t sign_end = exponent.size();
    ReadDigits(text, after, exponent);
    if (exponent.size() > sign_end) number += exponent;
  }
  return number;
}

locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

GbkText ValueToHexText(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", value);
  return GbkText(std::string_view(buffer));
}

double ValueToNumber(const GbkText& text) {
  std::string number = NumberPrefix(text.View());
  if (number.empty()) return 0;
  return strtod_l(number.c_str(), nullptr, CLocale());
}

int32_t ValueToInt(const GbkText& text) {
  double value = std::trunc(ValueToNumber(text));
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

GbkText ValueToText(int64_t value) { return GbkText(std::to_string(value)); }

GbkText ValueToText(int32_t value) { return GbkText(std::to_string(value)); }

GbkText ValueToText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
  return GbkText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}
