// Regular expressions over GBK texts, in the dialect the page request's charset sniffing
// uses (lazy repetition, \w and \W, optional items, capturing groups). Matching runs on the
// UTF-16 form of the subject, so positions reported by the engine are UTF-16 units and are
// mapped back to GBK byte offsets. Line breaks are CR, LF and CR LF: the dot matches none of
// them, and multiline anchors stop at each.
#pragma once

#include <cstdint>
#include <memory>

#include "base/gbk_text.h"

class RegexMatcher {
 public:
  RegexMatcher();
  virtual ~RegexMatcher();
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;

  // A new matcher sharing this one's last run (pattern, subject and matches); a later run of
  // either leaves the other as it was.
  virtual std::unique_ptr<RegexMatcher> Clone() const;
  // True when the run produced a match collection (also an empty one); false when the
  // pattern is rejected or the matching gives up on a pathological pattern. Each run starts
  // afresh.
  virtual bool Execute(const GbkText& pattern, const GbkText& subject, bool case_sensitive = false,
                       bool multiline = true, bool global = true, bool quote_marker = false);
  virtual void Noop() {}
  virtual GbkText GetPattern() const;
  // $1-$99, $&, $`, $', $$ in the replacement, under the last run's pattern and modes.
  virtual GbkText Replace(const GbkText& replacement = GbkText()) const;
  virtual int32_t GetMatchCount() const;
  // 1-based match number; position (0-based GBK byte offset) is written when asked for, 0
  // when there is no such match.
  virtual GbkText GetMatchText(int32_t match, int32_t* position = nullptr) const;
  // A submatch's position is where its text first stands at or after the match's start.
  virtual GbkText GetSubmatchText(int32_t match, int32_t submatch, int32_t* position = nullptr) const;
  virtual int32_t GetSubmatchCount() const;

 private:
  struct State;
  std::shared_ptr<const State> state_;
};
