#include "web/regex_matcher.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/code_page.h"
#include "base/text_ops.h"

namespace {

// A pathological pattern must not hang the caller. The engine counts its steps per start
// position; a pattern that walks the subject once spends about two per unit, so the limit
// grows with long subjects and otherwise stays at a floor that costs a 1024-byte page at most
// a few seconds even when every position backtracks to the limit. The heap limit (KiB) bounds
// the memory of deep backtracking. Hitting either fails the whole run, as a rejected pattern
// does.
constexpr uint32_t kMatchLimitFloor = 100'000;
constexpr uint64_t kMatchStepsPerUnit = 8;
constexpr uint32_t kHeapLimitKib = 64 * 1024;

// Line breaks are CR, LF and CR LF alike: the anchors of multiline mode stop at any of them, as
// the dialect's anchors do, and the dot matches neither CR nor LF, so a CR LF page never lets
// ".+" run into the next line nor swallow the CR at a line's end.
constexpr uint32_t kNewline = PCRE2_NEWLINE_ANYCRLF;

// No PCRE2_UCP: \w, \d and \s stay ASCII, as in the dialect. "$" without multiline matches
// only at the very end, \uHHHH and \xHH are the dialect's escapes, and a back reference to a
// group that did not take part matches the empty text.
constexpr uint32_t kBaseOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY |
                                  PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF;

using Units = std::vector<PCRE2_UCHAR16>;

// The engine wants a real pointer even for an empty pattern or subject.
PCRE2_SPTR16 UnitsData(const Units& units) {
  static constexpr PCRE2_UCHAR16 kNothing[1] = {0};
  return units.empty() ? kNothing : units.data();
}

struct CodeDeleter { void operator()(pcre2_code_16* p) const { pcre2_code_free_16(p); } };
struct CompileContextDeleter {
  void operator()(pcre2_compile_context_16* p) const { pcre2_compile_context_free_16(p); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context_16* p) const { pcre2_match_context_free_16(p); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data_16* p) const { pcre2_match_data_free_16(p); }
};

Units ToUnits(std::string_view bytes) {
  const std::string utf16 = ConvertCodePage(bytes, CodePage::kGbk, CodePage::kUtf16Le);
  Units units(utf16.size() / 2);
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<PCRE2_UCHAR16>(static_cast<unsigned char>(utf16[2 * i]) |
                                          (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
  }
  return units;
}

// The subject as the engine sees it, with the GBK byte offsets of every UTF-16 unit.
struct Utf16Subject {
  Units units;
  // One entry per unit plus one for the end. A character of several units (malformed bytes)
  // is taken whole: a match starting inside it starts at its first byte, one ending inside
  // it ends after its last byte.
  std::vector<int32_t> start_byte;
  std::vector<int32_t> end_byte;

  explicit Utf16Subject(std::string_view gbk) {
    std::vector<size_t> char_starts;
    for (size_t at = 0; at < gbk.size(); at += GbkCharLength(gbk, at)) char_starts.push_back(at);
    char_starts.push_back(gbk.size());
    const size_t char_count = char_starts.size() - 1;

    // Every well-formed GBK character is one UTF-16 unit, so one conversion of the whole text
    // maps unit i to character i. Malformed bytes may convert to more or fewer units than
    // characters; then each character is converted on its own to keep the map exact.
    units = ToUnits(gbk);
    if (units.size() == char_count) {
      start_byte.assign(char_starts.begin(), char_starts.end());
      end_byte = start_byte;
      return;
    }
    units.clear();
    for (size_t c = 0; c < char_count; ++c) {
      const Units piece = ToUnits(gbk.substr(char_starts[c], char_starts[c + 1] - char_starts[c]));
      units.insert(units.end(), piece.begin(), piece.end());
      for (size_t u = 0; u < piece.size(); ++u) {
        start_byte.push_back(static_cast<int32_t>(char_starts[c]));
        end_byte.push_back(static_cast<int32_t>(u == 0 ? char_starts[c] : char_starts[c + 1]));
      }
    }
    start_byte.push_back(static_cast<int32_t>(gbk.size()));
    end_byte.push_back(static_cast<int32_t>(gbk.size()));
  }
};

struct Span {
  int32_t begin = -1;  // GBK byte offsets; -1 for a group that took no part
  int32_t end = -1;
  bool Exists() const { return begin >= 0; }
};

Span SpanOfUnits(const Utf16Subject& subject, PCRE2_SIZE begin, PCRE2_SIZE end) {
  if (begin == PCRE2_UNSET || begin > end) return Span{};
  const int32_t first = subject.start_byte[begin];
  return Span{first, begin == end ? first : subject.end_byte[end]};
}

struct Match {
  Span whole;
  std::vector<Span> groups;
};

// The dialect reports no start for a submatch: it is taken as the first character start at or
// after `from` where the submatch text stands (`from` itself for the empty text).
int32_t FirstOccurrence(std::string_view subject, std::string_view text, int32_t from) {
  for (size_t at = from; at + text.size() <= subject.size(); at += GbkCharLength(subject, at)) {
    if (subject.compare(at, text.size(), text) == 0) return static_cast<int32_t>(at);
  }
  return from;  // not reached: the text is a piece of the subject
}

GbkText Cut(const GbkText& subject, Span span) {
  if (!span.Exists()) return GbkText();
  return GbkText(subject.View().substr(span.begin, span.end - span.begin));
}

// After an empty match the next attempt starts one character further on, never inside a
// surrogate pair, so a global run always ends.
size_t AfterEmptyMatch(const Units& units, size_t at) {
  const bool pair = at + 1 < units.size() && units[at] >= 0xD800 && units[at] <= 0xDBFF &&
                    units[at + 1] >= 0xDC00 && units[at + 1] <= 0xDFFF;
  return at + (pair ? 2 : 1);
}

// Every match in order (only the first when not global); false when the engine gave up.
bool CollectMatches(const pcre2_code_16* code, const Utf16Subject& subject, bool global,
                    std::vector<Match>* matches) {
  std::unique_ptr<pcre2_match_context_16, MatchContextDeleter> context(
      pcre2_match_context_create_16(nullptr));
  std::unique_ptr<pcre2_match_data_16, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern_16(code, nullptr));
  if (!context || !data) return false;
  const Units& units = subject.units;
  const uint64_t steps = std::min<uint64_t>(kMatchStepsPerUnit * units.size(), UINT32_MAX);
  pcre2_set_match_limit_16(context.get(), std::max(kMatchLimitFloor, static_cast<uint32_t>(steps)));
  pcre2_set_heap_limit_16(context.get(), kHeapLimitKib);

  size_t start = 0;
  while (start <= units.size()) {
    const int rc =
        pcre2_match_16(code, UnitsData(units), units.size(), start, 0, data.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH) return true;
    if (rc <= 0) return false;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data.get());
    const uint32_t pairs = pcre2_get_ovector_count_16(data.get());
    if (ovector[0] > ovector[1]) return false;  // only \K inside a lookaround does this

    Match match;
    match.whole = SpanOfUnits(subject, ovector[0], ovector[1]);
    for (uint32_t g = 1; g < pairs; ++g)
      match.groups.push_back(SpanOfUnits(subject, ovector[2 * g], ovector[2 * g + 1]));
    matches->push_back(std::move(match));
    if (!global) return true;
    start = ovector[1] == ovector[0] ? AfterEmptyMatch(units, ovector[1]) : ovector[1];
  }
  return true;
}

// Appends the replacement with its $ forms expanded: $1-$99 (two digits when that group
// exists, else one), $& the match, $` the text before it, $' the text after it, $$ a dollar.
// Any other dollar stands for itself.
void AppendExpanded(const GbkText& replacement, const GbkText& subject, const Match& match,
                    std::string* out) {
  const std::string_view r = replacement.View();
  const auto group_count = static_cast<int>(match.groups.size());
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] != '$' || i + 1 >= r.size()) {
      out->push_back(r[i]);
      continue;
    }
    const char next = r[i + 1];
    if (next == '$') {
      out->push_back('$');
      ++i;
    } else if (next == '&') {
      out->append(Cut(subject, match.whole).View());
      ++i;
    } else if (next == '`') {
      out->append(subject.View().substr(0, match.whole.begin));
      ++i;
    } else if (next == '\'') {
      out->append(subject.View().substr(match.whole.end));
      ++i;
    } else if (is_digit(next)) {
      int group = next - '0';
      size_t used = 1;
      if (i + 2 < r.size() && is_digit(r[i + 2])) {
        const int two = group * 10 + (r[i + 2] - '0');
        if (two >= 1 && two <= group_count) group = two, used = 2;
      }
      if (group < 1 || group > group_count) {
        out->push_back('$');
        continue;
      }
      out->append(Cut(subject, match.groups[group - 1]).View());
      i += used;
    } else {
      out->push_back('$');
    }
  }
}

}  // namespace

struct RegexMatcher::State {
  GbkText pattern;  // as handed to the engine, quote markers already replaced
  GbkText subject;
  bool ran = false;  // the run produced a match collection (possibly empty)
  int32_t group_count = 0;
  std::vector<Match> matches;

  const Match* At(int32_t number) const {
    if (!ran || number < 1 || number > static_cast<int32_t>(matches.size())) return nullptr;
    return &matches[number - 1];
  }
};

RegexMatcher::RegexMatcher() = default;
RegexMatcher::~RegexMatcher() = default;

std::unique_ptr<RegexMatcher> RegexMatcher::Clone() const {
  auto clone = std::make_unique<RegexMatcher>();
  clone->state_ = state_;
  return clone;
}

bool RegexMatcher::Execute(const GbkText& pattern, const GbkText& subject, bool case_sensitive,
                           bool multiline, bool global, bool quote_marker) {
  auto state = std::make_shared<State>();
  state->pattern = quote_marker ? TextReplace(pattern, "#引号"_gbk, "\"") : pattern;
  state->subject = subject;
  state_ = state;  // a failed run below still leaves the pattern readable and no results

  std::unique_ptr<pcre2_compile_context_16, CompileContextDeleter> compile_context(
      pcre2_compile_context_create_16(nullptr));
  if (!compile_context) return false;
  pcre2_set_newline_16(compile_context.get(), kNewline);
  const uint32_t options = kBaseOptions | (case_sensitive ? 0 : PCRE2_CASELESS) |
                           (multiline ? PCRE2_MULTILINE : 0);
  const Units pattern_units = ToUnits(state->pattern.View());
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  std::unique_ptr<pcre2_code_16, CodeDeleter> code(
      pcre2_compile_16(UnitsData(pattern_units), pattern_units.size(), options, &error,
                       &error_offset, compile_context.get()));
  if (!code) return false;

  uint32_t captures = 0;
  pcre2_pattern_info_16(code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
  if (!CollectMatches(code.get(), Utf16Subject(subject.View()), global, &state->matches)) {
    state->matches.clear();
    return false;
  }
  state->group_count = static_cast<int32_t>(captures);
  state->ran = true;
  return true;
}

GbkText RegexMatcher::GetPattern() const { return state_ ? state_->pattern : GbkText(); }

GbkText RegexMatcher::Replace(const GbkText& replacement) const {
  if (!state_ || !state_->ran) return GbkText();
  const std::string_view subject = state_->subject.View();
  std::string out;
  int32_t copied_up_to = 0;
  for (const Match& match : state_->matches) {
    // Matches follow each other; only around a malformed character taken whole can one start
    // inside the bytes the previous one already covered.
    if (match.whole.begin > copied_up_to)
      out.append(subject.substr(copied_up_to, match.whole.begin - copied_up_to));
    AppendExpanded(replacement, state_->subject, match, &out);
    copied_up_to = std::max(copied_up_to, match.whole.end);
  }
  out.append(subject.substr(copied_up_to));
  return GbkText(std::move(out));
}

int32_t RegexMatcher::GetMatchCount() const {
  return state_ && state_->ran ? static_cast<int32_t>(state_->matches.size()) : 0;
}

GbkText RegexMatcher::GetMatchText(int32_t match, int32_t* position) const {
  const Match* found = state_ ? state_->At(match) : nullptr;
  if (position) *position = found ? found->whole.begin : 0;
  return found ? Cut(state_->subject, found->whole) : GbkText();
}

GbkText RegexMatcher::GetSubmatchText(int32_t match, int32_t submatch, int32_t* position) const {
  const Match* found = state_ ? state_->At(match) : nullptr;
  if (!found || submatch < 1 || submatch > static_cast<int32_t>(found->groups.size())) {
    if (position) *position = 0;
    return GbkText();
  }
  GbkText text = Cut(state_->subject, found->groups[submatch - 1]);
  if (position)
    *position = FirstOccurrence(state_->subject.View(), text.View(), found->whole.begin);
  return text;
}

int32_t RegexMatcher::GetSubmatchCount() const {
  return GetMatchCount() > 0 ? state_->group_count : 0;
}
