// Merging the cookies a request sent with those its response set.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"

// Rewrites both arguments without spaces, then stores the merged list into sent and
// returns it: received entries first, then sent ones the server did not set, without
// "=deleted" entries and without repeats.
GbkText MergeCookies(GbkText& sent, GbkText& received);
GbkText CookieName(const GbkText& entry);
int32_t CookieListHasName(const TextArray& entries, const GbkText& name);
GbkText SplitJoinUnique(const GbkText& text, const GbkText& separator);
int32_t FindInTextArray(const TextArray& array, const GbkText& text);
