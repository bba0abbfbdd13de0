#include "app/lists/list_loading.h"

#include "app/lists/image_urls.h"
#include "app/windows/window_numbers.h"
#include "runtime/properties.h"
#include "web/page_request.h"

namespace {

void MarkLoading(const ListTab& tab) {
  PropertyWrite(MainWindow, tab.grid->status_label, Property::kCaption, "载入中."_gbk);
  PropertyWrite(MainWindow, tab.grid->progress_bar, Property::kProgressPosition, int32_t{10});
}

// The list and the state share one lock (or none); the list is replaced as a whole.
void StoreList(const ListTab& tab, TextArray urls, std::optional<int32_t> site_page) {
  std::unique_lock<std::mutex> lock;
  if (tab.state_lock != nullptr) lock = std::unique_lock(*tab.state_lock);
  *tab.image_urls = std::move(urls);
  if (site_page) tab.state->site_page = *site_page;
}

}  // namespace

bool TabIsIdle(const ListTab& tab) {
  return PropertyReadInt(MainWindow, tab.grid->progress_bar, Property::kProgressPosition) == 100;
}

void MarkLoadingBeforeRequest(const ListTab& tab) {
  if (tab.loading_mark == LoadingMark::kBeforeRequest) MarkLoading(tab);
}

void MarkLoadingAfterParse(const ListTab& tab) {
  if (tab.loading_mark == LoadingMark::kAfterParse) MarkLoading(tab);
}

void LoadSitePage(const ListTab& tab, int32_t site_page) {
  StoreList(tab, TextArray(), site_page);
  const GbkText page = WinHttpRequest(ListUrl(tab, site_page));
  TextArray urls;
  ParseImageUrls(page, urls);
  StoreList(tab, std::move(urls), std::nullopt);
}
