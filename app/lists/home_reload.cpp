#include "app/lists/home_reload.h"

#include <mutex>
#include <optional>

#include "app/frame/tab_switching.h"
#include "app/lists/grid_filler.h"
#include "app/lists/image_urls.h"
#include "app/lists/list_loading.h"
#include "app/lists/list_counts.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "app/lists/tab_view.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/properties.h"
#include "web/text_markers.h"

namespace {

// Only the links of the pagination list count: the page carries other "page=" links (a
// footer link to another list) that would give a wrong count.
int32_t PageCountFromPagination(const GbkText& page) {
  const GbkText block = TextBetween(page, "<ul class=\"pagination\" role=\"navigation\">", "</ul>");
  TextArray values;
  AllTextsBetween(block, "page=", "\"", values);
  return PageCountFromLinks(values, kHomeListTab.pages_per_site_page, kHomeListDefaultPageCount);
}

}  // namespace

bool ReloadHomeList(const EventArgs&) {
  // The tab is the reload's from here (app/lists/grid_turn.h).
  const GridTurn turn = GridTurn::Take(kHomeListTab);
  // The search tab on show and marked, whatever page was open: the local editor's too is
  // hidden.
  SwitchToTab(按钮_搜索);

  // Quick find off and the search box ready for the user; the jump follows the home list's
  // first page once it is shown.
  PropertyWrite(MainWindow, 快速找图选择框, Property::kChecked, 0);
  {
    std::lock_guard lock(shared_state_lock);
    search_quick_find = false;
  }
  PropertyWrite(MainWindow, 搜索_搜索框, Property::kText, GbkText());

  // Site page 1 of the home list: its picture addresses and page count.
  const std::optional<GbkText> answer = RequestListPage(ListUrl(kHomeListTab, 1));
  if (!turn.Held()) return true;
  const GbkText page = answer.value_or(GbkText());
  turn.MarkLoading();
  TextArray urls;
  ParseImageUrls(page, urls);
  if (!turn.Held()) return true;
  const int32_t page_count = PageCountFromPagination(page);
  if (!turn.Held()) return true;

  // The home list becomes the tab's list, its page 1 still to come; a search ring worker
  // still running reads it from now on.
  {
    std::lock_guard lock(search_ring.lock);
    search_ring.prefetch_url_prefix = ListUrlPrefix(kHomeListTab);
  }
  {
    std::lock_guard lock(shared_state_lock);
    home_image_urls = urls;
    search_mode = SearchMode::kHomeList;
    // Without site page 1 the default count stands in until a move can read it.
    search_tab = ListTabState{.page = 1, .site_page = 1, .page_count = page_count, .counted = answer.has_value()};
  }
  // Its first page of eight, with the labels and the paging buttons.
  if (FillGrid(kHomeListTab, urls, 1, turn)) RunPagingRules(kHomeListTab);
  return true;
}
