/*
 * Implements the 1-based GBK text operations. Every scan steps by GbkCharLength, so matches are
 * tried only at character starts. MatchesAt is the one comparison behind find, reverse find,
 * replace and the case-blind compare. IsSpaceAt recognises the ASCII space and the ideographic
 * space A1 A1 for trimming and space removal, and TextSplit builds on TextFind and TextMid.
 */
#include "base/text_ops.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Only A to Z change; bytes of 0x80 and above pass as they are.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether sub stands at text[at]. Case folding applies to single-byte characters of the text
// only: the trail byte of a GBK character is compared exactly, even when it is a letter.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view sub, bool ignore_case) {
  if (at + sub.size() > text.size()) return false;
  if (!ignore_case) return text.compare(at, sub.size(), sub) == 0;
  for (std::size_t i = 0; i < sub.size();) {
    // Clipping to what is left of sub keeps the comparison inside sub when a double-byte character
    // of the text runs past its end; that lead byte is then compared exactly, since folding leaves
    // it unchanged.
    const std::size_t length = std::min(GbkCharLength(text, at + i), sub.size() - i);
    if (length == 1) {
      if (FoldAscii(text[at + i]) != FoldAscii(sub[i])) return false;
    } else if (text.compare(at + i, length, sub.substr(i, length)) != 0) {
      return false;
    }
    i += length;
  }
  return true;
}

// length comes from GbkCharLength, so only a whole double-byte character A1 A1 counts, and a lone
// A1 never does.
bool IsSpaceAt(std::string_view text, std::size_t at, std::size_t length) {
  if (length == 1) return text[at] == ' ';
  return static_cast<unsigned char>(text[at]) == 0xA1 && static_cast<unsigned char>(text[at + 1]) == 0xA1;
}

}  // namespace

int32_t TextFind(const GbkText& text, const GbkText& sub, int32_t start, bool ignore_case) {
  std::string_view t = text.View();
  std::string_view s = sub.View();
  if (start < 1) start = 1;
  // A start past the last byte gives -1 even for an empty sub: "ab" with start 3.
  if (static_cast<std::size_t>(start) > t.size()) return -1;
  if (s.empty()) return 1;
  for (std::size_t at = static_cast<std::size_t>(start - 1); at + s.size() <= t.size();
       at += GbkCharLength(t, at)) {
    if (MatchesAt(t, at, s, ignore_case)) return static_cast<int32_t>(at + 1);
  }
  return -1;
}

int32_t TextFindReverse(const GbkText& text, const GbkText& sub, std::optional<int32_t> position,
                        bool ignore_case) {
  std::string_view t = text.View();
  std::string_view s = sub.View();
  // Bytes before this 0-based limit may hold the occurrence.
  std::size_t limit = t.size();
  if (position) {
    if (*position <= 1) return -1;
    // Position 5 gives limit 4, so an occurrence must end by 1-based byte 4.
    limit = std::min(t.size(), static_cast<std::size_t>(*position - 1));
  }
  if (s.empty() || s.size() > limit) return -1;
  int32_t last = -1;
  // Scanning forward gives the same character starts as TextFind; overlaps count, so "aa" in "aaa"
  // gives 2.
  for (std::size_t at = 0; at + s.size() <= limit; at += GbkCharLength(t, at)) {
    if (MatchesAt(t, at, s, ignore_case)) last = static_cast<int32_t>(at + 1);
  }
  return last;
}

GbkText TextMid(const GbkText& text, int32_t position, int32_t count) {
  if (position < 1 || position > text.Length() || count < 1) return GbkText();
  // substr clips a count running past the end: TextMid("abcdef", 5, 10) gives "ef".
  return GbkText(text.View().substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count)));
}

GbkText TextLeft(const GbkText& text, int32_t count) {
  if (count <= 0) return GbkText();
  return GbkText(text.View().substr(0, static_cast<std::size_t>(count)));
}

GbkText TextRight(const GbkText& text, int32_t count) {
  if (count <= 0) return GbkText();
  if (count >= text.Length()) return text;
  return GbkText(text.View().substr(static_cast<std::size_t>(text.Length() - count)));
}

GbkText TextTrim(const GbkText& text) {
  std::string_view t = text.View();
  std::size_t at = 0;
  while (at < t.size() && IsSpaceAt(t, at, GbkCharLength(t, at))) at += GbkCharLength(t, at);
  std::size_t begin = at;
  std::size_t end = at;
  // Walking forward keeps the end on a character boundary, so the A1 that ends a double-byte
  // character is never taken for half of an ideographic space.
  while (at < t.size()) {
    std::size_t length = GbkCharLength(t, at);
    if (!IsSpaceAt(t, at, length)) end = at + length;
    at += length;
  }
  // An all-space text leaves begin and end at its size, giving the empty text.
  return GbkText(t.substr(begin, end - begin));
}

GbkText TextRemoveSpaces(const GbkText& text) {
  std::string_view t = text.View();
  std::string out;
  out.reserve(t.size());
  for (std::size_t at = 0; at < t.size();) {
    std::size_t length = GbkCharLength(t, at);
    if (!IsSpaceAt(t, at, length)) out.append(t.substr(at, length));
    at += length;
  }
  return GbkText(std::move(out));
}

GbkText TextReplace(const GbkText& text, const GbkText& sub, const GbkText& replacement, bool ignore_case) {
  std::string_view t = text.View();
  std::string_view s = sub.View();
  // An empty sub would match everywhere and advance by zero, looping forever.
  if (s.empty()) return text;
  std::string out;
  out.reserve(t.size());
  for (std::size_t at = 0; at < t.size();) {
    if (MatchesAt(t, at, s, ignore_case)) {
      out += replacement.View();
      // Resuming after the match means "aa" in "aaa" replaced by "b" gives "ba".
      at += s.size();
    } else {
      std::size_t length = GbkCharLength(t, at);
      out.append(t.substr(at, length));
      at += length;
    }
  }
  return GbkText(std::move(out));
}

TextArray TextSplit(const GbkText& text, const GbkText& separator) {
  TextArray pieces;
  if (text.IsEmpty()) return pieces;
  if (separator.IsEmpty()) {
    pieces.Append(text);
    return pieces;
  }
  int32_t position = 1;
  while (true) {
    int32_t found = TextFind(text, separator, position);
    if (found == -1) {
      // For "a,,b," with ",", the pieces are "a", "" and "b"; position 6 lies past the text, so no
      // last piece.
      if (position <= text.Length()) pieces.Append(TextMid(text, position, text.Length() - position + 1));
      return pieces;
    }
    // A separator right at position gives count 0, which TextMid turns into an empty piece.
    pieces.Append(TextMid(text, position, found - position));
    position = found + separator.Length();
  }
}

GbkText TextToLower(const GbkText& text) {
  std::string out = text.Bytes();
  for (std::size_t at = 0; at < out.size();) {
    std::size_t length = GbkCharLength(out, at);
    // Trail bytes are skipped, so a trail byte that equals a letter stays as it is.
    if (length == 1) out[at] = FoldAscii(out[at]);
    at += length;
  }
  return GbkText(std::move(out));
}

bool TextCompareExact(const GbkText& a, const GbkText& b) { return a.View() == b.View(); }

bool TextCompareIgnoreCase(const GbkText& a, const GbkText& b) {
  // The lengths are checked first because MatchesAt only tests whether b stands at the start of a.
  return a.Length() == b.Length() && MatchesAt(a.View(), 0, b.View(), true);
}

GbkText TextOfSpaces(int32_t count) {
  if (count <= 0) return GbkText();
  return GbkText(std::string(static_cast<std::size_t>(count), ' '));
}

// Code 0 gives the empty text, since a GbkText keeps only the bytes before the first zero.
GbkText TextFromCharCode(unsigned char code) { return GbkText(std::string(1, static_cast<char>(code))); }
