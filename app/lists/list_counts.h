// Counts read from gallery pages. A page can hold any number text ("1e400", "0", "-3"), and a
// double outside int32 converted to int32 is undefined behaviour, so every count is checked
// before it becomes a page count.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"

// The largest page or result count taken from a page; anything beyond is not a real list.
inline constexpr double kMaxListCount = 10'000'000;

// Default page counts of the lists whose count comes from their page links.
inline constexpr int32_t kHomeListDefaultPageCount = 1570;
inline constexpr int32_t kSetsListDefaultPageCount = 124;

// Pages of eight from the page links of a list's site page 1: trunc((L - 1) x pages_per_site_page),
// L the second-to-last link read as a number. Fewer than two links, or a count that is not
// finite or not within 1 ... kMaxListCount, give default_count.
int32_t PageCountFromLinks(const TextArray& links, int32_t pages_per_site_page, int32_t default_count);

// A search's result count read from its text: truncated toward zero and held to
// 0 ... kMaxListCount (a text that is no number counts 0).
int32_t ResultCountFromText(const GbkText& text);
