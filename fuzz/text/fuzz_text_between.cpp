// TextFind, TextFindReverse, TextSplit, TextReplace, TextTrim and TextBetween over arbitrary
// texts and markers: results stay inside the text and agree with what they claim to find.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "base/text_ops.h"
#include "fuzz/text/fuzz_check.h"
#include "web/text_markers.h"

namespace {

// True when the text holds sub at the 1-based position, compared exactly or ignoring case, using a
// slice of sub's length taken from there.
bool EqualAt(const GbkText& text, int32_t position, const GbkText& sub, bool ignore_case) {
  GbkText found = TextMid(text, position, sub.Length());
  return ignore_case ? TextCompareIgnoreCase(found, sub) : TextCompareExact(found, sub);
}

// Pieces are numbered from 1; the separator goes between neighbours only, so "a" and "b" with ";"
// give "a;b".
GbkText Join(const TextArray& pieces, const GbkText& separator) {
  GbkText joined;
  for (int32_t i = 1; i <= pieces.Count(); ++i) joined += (i > 1 ? separator : GbkText()) + pieces.At(i);
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool ignore_case = input.ConsumeBool();
  const int32_t start = input.ConsumeIntegralInRange<int32_t>(-2, 80);
  const GbkText start_marker(input.ConsumeRandomLengthString(8));
  const GbkText end_marker(input.ConsumeRandomLengthString(8));
  const GbkText text(input.ConsumeRemainingBytesAsString());

  // The result is a 1-based position, or -1 when nothing is found.
  int32_t found = TextFind(text, start_marker, start, ignore_case);
  FUZZ_CHECK(found == -1 || (found >= 1 && found <= text.Length()));
  // An empty marker is left out because it is found at 1 whatever start is.
  if (found != -1 && !start_marker.IsEmpty()) {
    FUZZ_CHECK(found >= start);
    FUZZ_CHECK(EqualAt(text, found, start_marker, ignore_case));
  }

  int32_t last = TextFindReverse(text, start_marker, start, ignore_case);
  if (last != -1) {
    // A reverse match must end before start: with start 10 and a marker of 3 bytes, last is at
    // most 7.
    FUZZ_CHECK(last >= 1 && last + start_marker.Length() <= start);
    FUZZ_CHECK(EqualAt(text, last, start_marker, ignore_case));
  }

  if (!end_marker.IsEmpty()) {
    TextArray pieces = TextSplit(text, end_marker);
    GbkText joined = Join(pieces, end_marker);
    // Either form is accepted, for the case where the text ends with the marker: "a;" split on ";"
    // may join back only to "a".
    FUZZ_CHECK(joined == text || joined + end_marker == text);
    if (!ignore_case) FUZZ_CHECK(TextReplace(text, end_marker, end_marker) == text);
  }

  GbkText trimmed = TextTrim(text);
  // Trimming twice changes nothing more, and trimming first does not change what removing spaces
  // gives.
  FUZZ_CHECK(TextTrim(trimmed) == trimmed);
  FUZZ_CHECK(TextRemoveSpaces(trimmed) == TextRemoveSpaces(text));

  GbkText between = TextBetween(text, start_marker, end_marker, start, ignore_case);
  FUZZ_CHECK(between.Length() <= text.Length());
  const bool plain_markers = (start_marker + end_marker).Bytes().find('#') == std::string::npos;
  if (!between.IsEmpty() && !ignore_case && plain_markers) {
    // The pair stands where the start marker was found (an empty one at 1, whatever start).
    FUZZ_CHECK(TextFind(text, start_marker + between + end_marker, found) == found);
  }
  return 0;
}
