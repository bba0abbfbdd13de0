#include "app/lists/list_loading.h"

#include "app/lists/image_urls.h"
#include "app/windows/window_numbers.h"
#include "app/windows/main_window_controls.h"
#include "runtime/properties.h"
#include "web/page_request.h"

namespace {

void MarkLoading(const ListTab& tab) {
  SetCaption(tab.grid->status_label, "载入中."_gbk);
  SetProgress(tab.grid->progress_bar, 10);
}

std::unique_lock<std::mutex> LockRow(const ListTab& tab) {
  if (tab.state_lock == nullptr) return {};
  return std::unique_lock(*tab.state_lock);
}

}  // namespace

bool TabIsIdle(const ListTab& tab) {
  return ReadNumber(tab.grid->progress_bar, Property::kProgressPosition) == 100;
}

void MarkLoadingBeforeRequest(const ListTab& tab) {
  if (tab.loading_mark == LoadingMark::kBeforeRequest) MarkLoading(tab);
}

void MarkLoadingAfterParse(const ListTab& tab) {
  if (tab.loading_mark == LoadingMark::kAfterParse) MarkLoading(tab);
}

std::optional<TextArray> FetchSitePage(const ListTab& tab, int32_t site_page, const GridTurn& turn) {
  const GbkText page = WinHttpRequest(ListUrl(tab, site_page));
  if (!turn.Held()) return std::nullopt;
  TextArray urls;
  ParseImageUrls(page, urls);
  if (!turn.Held()) return std::nullopt;
  return urls;
}

int32_t StoreShownPage(const ListTab& tab, std::optional<TextArray> fetched, int32_t site_page, int32_t page) {
  const auto lock = LockRow(tab);
  if (fetched) {
    *tab.image_urls = std::move(*fetched);
    tab.state->site_page = site_page;
  }
  tab.state->page = page;
  return tab.state->page_count;
}
