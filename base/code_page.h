// Code-page conversion with iconv. Invalid input bytes become U+FFFD (or "?" in a target
// that cannot hold it), a character the target cannot hold becomes "?", and nothing after
// a bad byte is lost.
#pragma once

#include <string>
#include <string_view>

// GBK is the program's own code page, the one GbkText is for.
enum class CodePage { kGbk, kUtf8, kUtf16Le };

std::string ConvertCodePage(std::string_view bytes, CodePage from, CodePage to);
// Any charset name iconv knows, for re-decoding pages; false when iconv does not know it.
bool DecodeCharsetToUtf8(std::string_view bytes, const std::string& charset, std::string* utf8);
