// UrlEncode and the code-page conversions over arbitrary bytes: encoded text is plain ASCII
// that decodes back to its source, and valid text survives the trip through UTF-16.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "base/code_page.h"
#include "fuzz/text/fuzz_check.h"
#include "web/code_pages.h"

namespace {

// Escapes use upper-case hexadecimal digits only.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  FUZZ_CHECK(c >= 'A' && c <= 'F');
  return c - 'A' + 10;
}

std::string PercentDecode(const std::string& encoded) {
  std::string decoded;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      decoded.push_back(encoded[i]);
      continue;
    }
    FUZZ_CHECK(i + 2 < encoded.size());
    decoded.push_back(static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2])));
    i += 2;
  }
  return decoded;
}

bool IsEncodedByte(char c) {
  return c == '%' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

bool HoldsReplacement(const std::string& utf16) {
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
    if (utf16[i] == '\xFD' && utf16[i + 1] == '\xFF') return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool keep_safe = input.ConsumeBool();
  const bool utf8 = input.ConsumeBool();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const GbkText text(bytes);

  const std::string encoded = UrlEncode(text, keep_safe, utf8).Bytes();
  for (char c : encoded) FUZZ_CHECK(IsEncodedByte(c));
  const std::string source = utf8 ? GbkToUtf8(text).Bytes() : text.Bytes();
  FUZZ_CHECK(PercentDecode(encoded) == source);
  if (!keep_safe) FUZZ_CHECK(encoded.size() == 3 * source.size());
  FUZZ_CHECK(GbkToUtf8(text).Bytes() == ConvertCodePage(text.View(), CodePage::kGbk, CodePage::kUtf8));

  // GBK through UTF-16 and back: exact whenever every byte was read as a character.
  const ByteArray utf16 = GbkToUtf16Bytes(text);
  const std::string units = utf16.Bytes().substr(0, utf16.Bytes().size() - (utf16.IsEmpty() ? 0 : 2));
  if (!HoldsReplacement(units)) FUZZ_CHECK(Utf16BytesToGbk(utf16) == text);
  FUZZ_CHECK(GbkToUtf16Bytes(text, true).Bytes() == units);

  // The same bytes taken as UTF-8 through UTF-16 and back.
  const ByteArray wide = TextToUtf16Bytes(text, 65001);
  FUZZ_CHECK(wide.Length() >= 2 && wide.Length() % 2 == 0);
  const std::string wide_units = ConvertCodePage(text.View(), CodePage::kUtf8, CodePage::kUtf16Le);
  FUZZ_CHECK(wide.Bytes().compare(0, wide_units.size(), wide_units) == 0);
  if (!HoldsReplacement(wide_units)) FUZZ_CHECK(Utf16BytesToText(wide, 65001) == text);

  // Arbitrary bytes as UTF-16: whatever comes out is text without a zero byte, valid UTF-8.
  const ByteArray raw(bytes);
  const GbkText as_gbk = Utf16BytesToGbk(raw);
  FUZZ_CHECK(as_gbk.Bytes().find('\0') == std::string::npos);
  const std::string as_utf8 = Utf16BytesToText(raw, 65001).Bytes();
  FUZZ_CHECK(ConvertCodePage(as_utf8, CodePage::kUtf8, CodePage::kUtf8) == as_utf8);

  // One charset per input: opening a converter loads its module, which dominates a run.
  static const char* const kCharsets[] = {"UTF-8", "big5", "ISO-8859-1", "UTF-16", "Shift_JIS"};
  std::string decoded;
  FUZZ_CHECK(DecodeCharsetToUtf8(bytes, kCharsets[(utf8 ? 2 : 0) + (keep_safe ? 1 : 0) + size % 2], &decoded));
  FUZZ_CHECK(ConvertCodePage(decoded, CodePage::kUtf8, CodePage::kUtf8) == decoded);
  return 0;
}
