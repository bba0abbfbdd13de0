/*
 * Merges the cookies a request sent with those its response set: MergeCookies strips spaces,
 * splits both on ";", keeps every received entry, adds each sent entry whose name
 * CookieListHasName finds absent, drops entries ending "=deleted", then joins with "; " and
 * removes exact repeats through SplitJoinUnique.
 */
#include "web/cookies.h"

#include "base/text_ops.h"

namespace {

const GbkText kEntrySeparator = "; ";

}  // namespace

GbkText MergeCookies(GbkText& sent, GbkText& received) {
  sent = TextRemoveSpaces(sent);
  received = TextRemoveSpaces(received);
  TextArray sent_entries = TextSplit(sent, ";");
  TextArray list = TextSplit(received, ";");
  for (const GbkText& entry : sent_entries) {
    // A received entry wins over a sent one of the same name: sent "a=1" and received "a=2" keep
    // only "a=2".
    if (CookieListHasName(list, CookieName(entry)) == 0) list.Append(entry);
  }
  GbkText merged;
  for (const GbkText& entry : list) {
    if (TextRight(entry, 8) != GbkText("=deleted")) merged += entry + kEntrySeparator;
  }
  // Cuts the "; " the loop left after the last entry.
  merged = TextLeft(merged, merged.Length() - 2);
  sent = SplitJoinUnique(merged, kEntrySeparator);
  return sent;
}

GbkText CookieName(const GbkText& entry) {
  int32_t equals = TextFind(entry, "=");
  return TextTrim(equals == -1 ? entry : TextLeft(entry, equals - 1));
}

int32_t CookieListHasName(const TextArray& entries, const GbkText& name) {
  for (const GbkText& entry : entries) {
    if (TextCompareExact(CookieName(entry), name)) return 1;
  }
  return 0;
}

GbkText SplitJoinUnique(const GbkText& text, const GbkText& separator) {
  TextArray kept;
  GbkText joined;
  for (const GbkText& piece : TextSplit(text, separator)) {
    if (FindInTextArray(kept, piece) != -1) continue;
    kept.Append(piece);
    joined += piece + separator;
  }
  return TextLeft(joined, joined.Length() - separator.Length());
}

int32_t FindInTextArray(const TextArray& array, const GbkText& text) {
  // Positions count from 1, so only -1 means absent, as SplitJoinUnique tests.
  int32_t index = 1;
  for (const GbkText& element : array) {
    if (TextCompareExact(element, text)) return index;
    ++index;
  }
  return -1;
}
