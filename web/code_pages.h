// Code-page conversions and percent-encoding.
#pragma once

#include "base/gbk_text.h"

// The code pages a caller names by number. kOwnCodePage stands for the program's own code
// page, GBK; any number not named here is taken as GBK too. Unscoped, so that a name and the
// number it stands for pass alike where a code page is asked for.
enum CodePageNumber : int { kOwnCodePage = 0, kGbkCodePage = 936, kUtf8CodePage = 65001 };

GbkText UrlEncode(const GbkText& text, bool keep_safe = false, bool utf8 = false);
// The result holds UTF-8 bytes, not GBK: it is only ever sent on, never shown.
GbkText GbkToUtf8(const GbkText& text);
// The text read in the code page, as UTF-16LE units and a zero unit. Whatever the page, it is
// never shorter than the text read as GBK would be, zero unit included: zero units fill it up.
ByteArray TextToUtf16Bytes(const GbkText& text, int code_page = kUtf8CodePage);
// The UTF-16LE units up to the first zero unit (an odd last byte is none), in the code page.
GbkText Utf16BytesToText(const ByteArray& utf16, int code_page = kOwnCodePage);
ByteArray GbkToUtf16Bytes(const GbkText& text, bool drop_terminator = false);
GbkText Utf16BytesToGbk(const ByteArray& utf16);
