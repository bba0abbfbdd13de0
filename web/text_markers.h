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
// returns how many it holds. Markers that would find the same pair again (an empty start
// marker; an empty end marker with a prefix or suffix) end the search at the first pair that
// does not start after the previous one.
//
// Window messages run (EventsPump) three times after each pair found, an empty piece's too,
// and once more after each piece appended under a max_length; nowhere else. Handlers on the
// window thread cut a list page's page links with it (app/lists/paging_table.h), and while a
// long page is cut the window must keep painting and a second click must act (README.md,
// "Where messages run inside a handler"); they ask afterwards whether they still hold their
// tab's turn. A handler that runs meanwhile may change the variables passed in: the search
// goes on with the values it was called with.
int32_t AllTextsBetween(const GbkText& text, const GbkText& start_marker, const GbkText& end_marker,
                        TextArray& out, const AllTextsBetweenOptions& options = {});
