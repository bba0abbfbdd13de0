/*
 * Loads a list tab's site page and stores the page a move lands on. RequestListPage turns an HTTP
 * answer into a page or nothing. FetchSitePage builds on it: it cuts the picture addresses and,
 * for site page 1 of an uncounted list, the page count, and checks the turn after each step that
 * waits. StoreMovedPage then writes the result into the tab's state under the row's lock.
 */
#include "app/lists/list_loading.h"

#include <charconv>

#include "app/lists/image_urls.h"
#include "web/page_request.h"

namespace {

std::unique_lock<std::mutex> LockRow(const ListTab& tab) {
  // A tab without a lock gets an empty unique_lock that owns nothing, so its state is written
  // unlocked.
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

std::optional<GbkText> RequestListPage(const GbkText& url) {
  GbkText status;
  GbkText page = WinHttpRequest(url, {.out_status = &status});
  // The status text begins with its code: "200 OK", or a failure's "712 ..." with no page.
  const std::string& text = status.Bytes();
  int code = 0;
  // A status not starting with digits leaves code 0 and fails. "200 OK" passes, as does any 3xx;
  // "712 ..." fails.
  std::from_chars(text.data(), text.data() + text.size(), code);
  if (page.IsEmpty() || code < 200 || code >= 400) return std::nullopt;
  return page;
}

std::optional<SitePage> FetchSitePage(const ListTab& tab, int32_t site_page, const GridTurn& turn) {
  const std::optional<GbkText> answer = RequestListPage(ListUrl(tab, site_page));
  // The request and the cut both wait, so another action may have taken the tab; nothing is
  // returned then.
  if (!turn.Held()) return std::nullopt;
  const GbkText page = answer.value_or(GbkText());
  SitePage fetched{.answered = answer.has_value()};
  ParseImageUrls(page, fetched.urls);
  if (!turn.Held()) return std::nullopt;
  // A count that a default stood in for, since site page 1 could not be read, is read now
  // that it can be.
  if (site_page == 1 && tab.page_link_marker != nullptr && fetched.answered && !ReadTabState(tab).counted) {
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
  // The page is set even without a fetch, since a move inside the loaded site page reuses its URL
  // list.
  tab.state->page = page;
  tab.state->source = PageSource::kList;
}
