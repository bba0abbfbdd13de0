// Runs the page request's charset expression, then an expression taken from the input's first
// line, over the input as a GBK page, and reads back every match, submatch and position.
// The first byte also picks the modes of the second run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "web/regex_matcher.h"

namespace {

// Bounds the work per input; the real caller never asks for more than a few values.
constexpr int32_t kMatchesWithSubmatches = 16;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void QueryEverything(const RegexMatcher& matcher, const GbkText& subject) {
  const int32_t count = matcher.GetMatchCount();
  const int32_t groups = matcher.GetSubmatchCount();
  Check(count >= 0 && groups >= 0);
  for (int32_t n = 0; n <= count + 1; ++n) {
    int32_t position = -1;
    const GbkText text = matcher.GetMatchText(n, &position);
    Check(position >= 0 && position + text.Length() <= subject.Length());
    Check(subject.View().substr(position, text.Length()) == text.View());
    if (n > kMatchesWithSubmatches) continue;
    const int32_t match_position = position;
    for (int32_t m = 0; m <= groups + 1; ++m) {
      const GbkText part = matcher.GetSubmatchText(n, m, &position);
      Check(position >= 0 && position <= subject.Length());
      // A group inside a lookbehind may stand before the match; then the match start is given.
      Check(subject.View().substr(position, part.Length()) == part.View() ||
            position == match_position);
    }
  }
  matcher.Replace("[$1|$&|$`|$'|$$|$99]");
  matcher.GetPattern();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const GbkText subject(input);
  const uint8_t modes = size > 0 ? data[0] : 0;

  RegexMatcher matcher;
  matcher.Execute(R"(<meta.+?charset=[^\w]?([-\w]+))", subject);
  QueryEverything(matcher, subject);

  const auto clone = matcher.Clone();
  matcher.Execute(GbkText(input.substr(0, input.find('\n'))), subject, modes & 1, modes & 2,
                  modes & 4, modes & 8);
  QueryEverything(matcher, subject);
  QueryEverything(*clone, subject);
  return 0;
}
