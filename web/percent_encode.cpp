/*
 * Encodes bytes one at a time, a predicate choosing which pass through; the first three predicates
 * below each widen the one before.
 */
#include "web/percent_encode.h"

std::string PercentEncode(std::string_view bytes, bool (*is_safe)(unsigned char byte)) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three bytes per input byte is the most any encoding needs.
  out.reserve(bytes.size() * 3);
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (is_safe(c)) {
      out.push_back(byte);
    } else {
      out.push_back('%');
      // High nibble first: a space, 0x20, becomes "%20".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

bool IsLetterDigitDashOrDot(unsigned char c) {
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsUnreserved(unsigned char c) { return IsLetterDigitDashOrDot(c) || c == '_' || c == '~'; }

bool IsUnreservedOrSlash(unsigned char c) { return IsUnreserved(c) || c == '/'; }

bool IsNoControlOrSpace(unsigned char c) { return c > 0x20 && c != 0x7F; }
