#include "app/lists/list_loading.h"

#include "app/lists/image_urls.h"
#include "web/page_request.h"

namespace {

std::unique_lock<std::mutex> LockRow(const ListTab& tab) {
  if (tab.state_lock == nullptr) return {};
  return std::unique_lock(*tab.state_lock);
}

}  // namespace

bool TabIsIdle(const ListTab& tab) { return !GridTurn::Busy(*tab.grid); }

void MarkLoadingBeforeRequest(const ListTab& tab, const GridTurn& turn) {
  if (tab.loading_mark == LoadingMark::kBeforeRequest) turn.MarkLoading();
}

void MarkLoadingAfterParse(const ListTab& tab, const GridTurn& turn) {
  if (tab.loading_mark == LoadingMark::kAfterParse) turn.MarkLoading();
}

std::optional<SitePage> FetchSitePage(const ListTab& tab, int32_t site_page, const GridTurn& turn) {
  const GbkText page = WinHttpRequest(ListUrl(tab, site_page));
  if (!turn.Held()) return std::nullopt;
  SitePage fetched;
  ParseImageUrls(page, fetched.urls);
  if (!turn.Held()) return std::nullopt;
  // A count that a default stood in for, since site page 1 could not be read, is read now
  // that it can be.
  if (site_page == 1 && tab.page_link_marker != nullptr && !page.IsEmpty() && !ReadTabState(tab).counted) {
    fetched.page_count = PageCountFromPage(tab, page);
    if (!turn.Held()) return std::nullopt;
  }
  return fetched;
}

void StoreMovedPage(const ListTab& tab, std::optional<SitePage> fetched, int32_t site_page, int32_t page) {
  const auto lock = LockRow(tab);
  if (fetched) {
    *tab.image_urls = std::move(fetched->urls);
    tab.state->site_page = site_page;
    if (fetched->page_count) {
      tab.state->page_count = *fetched->page_count;
      tab.state->counted = true;
    }
  }
  tab.state->page = page;
  tab.state->source = PageSource::kList;
}
