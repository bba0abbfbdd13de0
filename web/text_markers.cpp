#include "web/text_markers.h"

#include "base/runtime_hooks.h"
#include "base/text_ops.h"

namespace {

GbkText WithQuotes(const GbkText& marker) { return TextReplace(marker, "#引号"_gbk, "\""); }

}  // namespace

GbkText TextBetween(const GbkText& text, const GbkText& start_marker, const GbkText& end_marker,
                    int32_t start_position, bool ignore_case) {
  GbkText start = WithQuotes(start_marker);
  GbkText end = WithQuotes(end_marker);
  int32_t p = TextFind(text, start, start_position, ignore_case);
  if (p == -1) return GbkText();
  p += start.Length();
  int32_t e = TextFind(text, end, p, ignore_case);
  if (e == -1) return GbkText();
  return TextMid(text, p, e - p);
}

int32_t AllTextsBetween(const GbkText& text_argument, const GbkText& start_marker_argument,
                        const GbkText& end_marker_argument, TextArray& out,
                        const AllTextsBetweenOptions& options_argument) {
  // Handlers that run inside EventsPump may assign the caller's variables (a page text held
  // program-wide, say): the search works on its own copies.
  const GbkText text = text_argument;
  const GbkText start_marker = start_marker_argument;
  const GbkText end_marker = end_marker_argument;
  const AllTextsBetweenOptions options = options_argument;
  out.Clear();
  const bool ignore_case = !options.case_sensitive;
  int32_t position = options.start_position;
  // With markers that are not empty every pair starts after the one before. An empty start
  // marker is found at 1 whatever the position, and an empty end marker at 1 after any start
  // marker, which sends the search back; either would find the same pairs for ever, so the
  // search ends at the first pair that does not start after the previous one.
  int32_t last_start = 0;
  while (true) {
    int32_t f = TextFind(text, start_marker, position, ignore_case);
    if (f == -1) break;
    int32_t e = TextFind(text, end_marker, f + start_marker.Length(), ignore_case);
    if (e == -1) break;
    if (f <= last_start) break;
    last_start = f;
    position = f + start_marker.Length();
    GbkText piece = options.prefix + TextTrim(TextMid(text, position, e - position)) + options.suffix;
    if (!piece.IsEmpty()) {
      if (options.keep_start_marker) piece = start_marker + piece;
      if (options.keep_end_marker) piece += end_marker;
      if (options.max_length == 0) {
        out.Append(std::move(piece));
      } else if (piece.Length() < options.max_length) {
        out.Append(std::move(piece));
        EventsPump();
      }
      position = e;
    }
    // Three runs in a row (text_markers.h): each serves what was pending when it began, and
    // what a handler served there asks for in turn (the repaint of a caption it set) waits
    // for a later run.
    for (int i = 0; i < 3; ++i) EventsPump();
  }
  return out.Count();
}
