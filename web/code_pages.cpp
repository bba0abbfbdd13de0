#include "web/code_pages.h"

#include <algorithm>
#include <string>

#include "base/code_page.h"
#include "web/percent_encode.h"

namespace {

bool NoByteIsSafe(unsigned char) { return false; }

// The conversion a code page number asks for: UTF-8 for kUtf8CodePage, GBK for any other.
CodePage ConversionFor(int code_page) { return code_page == kUtf8CodePage ? CodePage::kUtf8 : CodePage::kGbk; }

// The UTF-16 units of an array up to its first zero unit; an odd last byte is no unit.
std::string_view UnitsBeforeZero(const ByteArray& utf16) {
  std::string_view bytes(utf16.Bytes());
  std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i)
    if (bytes[2 * i] == '\0' && bytes[2 * i + 1] == '\0') return bytes.substr(0, 2 * i);
  return bytes.substr(0, 2 * units);
}

}  // namespace

GbkText UrlEncode(const GbkText& text, bool keep_safe, bool utf8) {
  const GbkText source = utf8 ? GbkToUtf8(text) : text;
  return GbkText(PercentEncode(source.View(), keep_safe ? IsLetterDigitDashOrDot : NoByteIsSafe));
}

GbkText GbkToUtf8(const GbkText& text) { return Utf16BytesToText(TextToUtf16Bytes(text, kGbkCodePage), kUtf8CodePage); }

ByteArray TextToUtf16Bytes(const GbkText& text, int code_page) {
  std::string units = ConvertCodePage(text.View(), ConversionFor(code_page), CodePage::kUtf16Le);
  // Padded up to the text's GBK measure, zero unit included; a text that takes more units in
  // the code page it is read in still converts whole.
  std::size_t measured = ConvertCodePage(text.View(), CodePage::kGbk, CodePage::kUtf16Le).size() + 2;
  units.resize(std::max(units.size() + 2, measured), '\0');
  return ByteArray(std::move(units));
}

GbkText Utf16BytesToText(const ByteArray& utf16, int code_page) {
  return GbkText(ConvertCodePage(UnitsBeforeZero(utf16), CodePage::kUtf16Le, ConversionFor(code_page)));
}

ByteArray GbkToUtf16Bytes(const GbkText& text, bool drop_terminator) {
  if (text.IsEmpty()) return ByteArray();
  std::string units = ConvertCodePage(text.View(), CodePage::kGbk, CodePage::kUtf16Le);
  if (!drop_terminator) units.append(2, '\0');
  return ByteArray(std::move(units));
}

GbkText Utf16BytesToGbk(const ByteArray& utf16) {
  return GbkText(ConvertCodePage(UnitsBeforeZero(utf16), CodePage::kUtf16Le, CodePage::kGbk));
}
