// Cutting values out of pages between markers.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"

// The bytes between the first start marker at or after start_position and the next end
// marker after it; empty when either is missing. "#引号" in a marker stands for '"'.
GbkText TextBetween(const GbkText& text, const GbkText& start_marker, const GbkText& end_marker,
                    int32_t start_position = 1, bool ignore_case = false);

struct AllTextsBetweenOptions {
  bool case_sensitive = false;
  int32_t max_length = 0;  // 0: no limit
  GbkText prefix;
  GbkText suffix;
  bool keep_start_marker = false;
  bool keep_end_marker = false;
  int32_t start_position = 1;
};

// Every trimmed, non-empty piece between successive marker pairs into out (emptied first);
// returns how many it holds. Lets window messages run after each pair. Markers that would
// find the same pair again (an empty start marker; an empty end marker with a prefix or
// suffix) end the search at the first pair that does not start after the previous one.
int32_t AllTextsBetween(const GbkText& text, const GbkText& start_marker, const GbkText& end_marker,
                        TextArray& out, const AllTextsBetweenOptions& options = {});
