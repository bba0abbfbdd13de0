// The run time's text, number and byte operations, with the exact rules the rest of the
// program relies on. Positions are 1-based byte positions; -1 means not found.
#pragma once

#include <cstdint>
#include <optional>

#include "base/gbk_text.h"

// First occurrence at or after start (below 1 counts as 1). Only GBK character starts are
// tried; ignore_case folds ASCII letters only. An empty sub-text is found at 1 when a byte
// lies at or after start.
int32_t TextFind(const GbkText& text, const GbkText& sub, int32_t start = 1, bool ignore_case = false);
// Last occurrence lying wholly before position (the whole text when position is absent),
// trying the character starts counted from the first byte. An empty sub-text gives -1.
int32_t TextFindReverse(const GbkText& text, const GbkText& sub,
                        std::optional<int32_t> position = std::nullopt, bool ignore_case = false);
GbkText TextMid(const GbkText& text, int32_t position, int32_t count);
GbkText TextLeft(const GbkText& text, int32_t count);
GbkText TextRight(const GbkText& text, int32_t count);
// Removes the ASCII space and the ideographic space A1 A1 at both ends, nothing else.
GbkText TextTrim(const GbkText& text);
// Drops every ASCII space and every ideographic space A1 A1.
GbkText TextRemoveSpaces(const GbkText& text);
// Every occurrence, left to right, resuming after each replaced one; an empty sub-text
// replaces nothing.
GbkText TextReplace(const GbkText& text, const GbkText& sub, const GbkText& replacement = GbkText(),
                    bool ignore_case = false);
// A piece before every separator (empty ones too); after the last separator a piece only
// when text follows; the empty text gives no piece.
TextArray TextSplit(const GbkText& text, const GbkText& separator);
GbkText TextToLower(const GbkText& text);
bool TextCompareExact(const GbkText& a, const GbkText& b);
bool TextCompareIgnoreCase(const GbkText& a, const GbkText& b);
GbkText TextOfSpaces(int32_t count);
GbkText TextFromCharCode(unsigned char code);

// Upper-case hexadecimal digits without leading zeros.
GbkText ValueToHexText(uint32_t value);
// The longest decimal number at the start after leading blanks (space, tab, CR, LF, VT, FF)
// with sign, digits, point and exponent; full-width digits ０ to ９ count; 0 when there is none.
double ValueToNumber(const GbkText& text);
// How far apart two numbers may be and still count as equal where the program compares
// numbers as doubles (an announced version, a ring's fill against half its capacity, a typed
// page against the page count): what a whole number read through a double may drift by.
inline constexpr double kNumberTolerance = 0.0000001;
// ValueToNumber truncated toward zero, held to the int32 range.
int32_t ValueToInt(const GbkText& text);
GbkText ValueToText(int64_t value);
GbkText ValueToText(int32_t value);
GbkText ValueToText(double value);  // printf "%.13g"
