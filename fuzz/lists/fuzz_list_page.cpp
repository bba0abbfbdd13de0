// Any bytes as a list or result page: the picture addresses agree with the steps as the text
// operations state them (tags by AllTextsBetween, attributes by TextBetween, class words by
// TextFind), even when a handler run by the pump replaces the caller's page meanwhile; the
// page counts from the page links and the result count stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/lists/image_urls.h"
#include "app/lists/list_counts.h"
#include "base/runtime_hooks.h"
#include "base/text_ops.h"
#include "tests/lists/image_urls_reference.h"
#include "web/text_markers.h"

namespace {

GbkText shared_page;  // the caller's page, which a pumped handler may replace

// The page-count steps of the two lists whose count comes from their links.
void CheckPageCount(const GbkText& page, const GbkText& link_start, int32_t pages_per_site_page,
                    int32_t default_count) {
  TextArray links;
  AllTextsBetween(page, link_start, "\"", links);
  const int32_t count = PageCountFromLinks(links, pages_per_site_page, default_count);
  if (count != default_count && (count < 1 || count > kMaxListCount)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GbkText page(std::string(reinterpret_cast<const char*>(data), size));
  const TextArray before{GbkText("before")};
  const TextArray expected = ReferenceImageUrls(page, before);

  InstallEventsPump([] { shared_page = GbkText("<img class=\"lazy image_qx\" data-original=\"//decoy\">"); });
  shared_page = page;
  TextArray urls = before;
  ParseImageUrls(shared_page, urls);
  InstallEventsPump(nullptr);
  if (urls != expected) __builtin_trap();

  CheckPageCount(page, "photo/list/?page=", 8, kHomeListDefaultPageCount);
  CheckPageCount(page, "article/list/?page=", 5, kSetsListDefaultPageCount);
  const int32_t results = ResultCountFromText(TextBetween(page, "查看更多 <span>（"_gbk, "条）</span>"_gbk));
  if (results < 0 || results > kMaxListCount) __builtin_trap();
  return 0;
}
