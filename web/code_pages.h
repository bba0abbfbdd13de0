// Code-page conversions and percent-encoding. Code pages are Windows numbers: 936 GBK,
// 65001 UTF-8, 0 the ANSI code page (936 here).
#pragma once

#include "base/gbk_text.h"

GbkText UrlEncode(const GbkText& text, bool keep_safe = false, bool utf8 = false);
// The result holds UTF-8 bytes, not GBK: it is only ever sent on, never shown.
GbkText GbkToUtf8(const GbkText& text);
ByteArray TextToUtf16Bytes(const GbkText& text, int code_page = 65001);
GbkText Utf16BytesToText(const ByteArray& utf16, int code_page = 0);
ByteArray GbkToUtf16Bytes(const GbkText& text, bool drop_terminator = false);
GbkText Utf16BytesToGbk(const ByteArray& utf16);
