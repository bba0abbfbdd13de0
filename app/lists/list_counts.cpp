/*
 * Turns numbers read from gallery pages into int32 counts, checking that each double is finite and
 * within range before converting it.
 */
#include "app/lists/list_counts.h"

#include <cmath>

#include "base/text_ops.h"

int32_t PageCountFromLinks(const TextArray& links, int32_t pages_per_site_page, int32_t default_count) {
  if (links.Count() < 2) return default_count;
  // With L read as 197 and 8 pages per site page, (197 - 1) x 8 gives 1568 pages.
  const double count = (ValueToNumber(links.At(links.Count() - 1)) - 1) * pages_per_site_page;
  if (!std::isfinite(count) || count < 1 || count > kMaxListCount) return default_count;
  return static_cast<int32_t>(std::trunc(count));
}

int32_t ResultCountFromText(const GbkText& text) {
  const double count = std::trunc(ValueToNumber(text));
  if (std::isnan(count) || count <= 0) return 0;
  if (count > kMaxListCount) return static_cast<int32_t>(kMaxListCount);
  return static_cast<int32_t>(count);
}
