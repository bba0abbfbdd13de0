#include "app/frame/startup_home_list.h"

#include <mutex>
#include <optional>

#include "app/frame/tab_switching.h"
#include "app/lists/grid_filler.h"
#include "app/lists/grid_turn.h"
#include "app/lists/image_urls.h"
#include "app/lists/list_loading.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "app/lists/ring_prefetch.h"
#include "app/lists/tab_view.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/properties.h"
#include "runtime/threads.h"

namespace {

// The other two tabs may load on their first visit (and one the user has on show already
// does), and the top-edge timer ticks.
void MakeTabsReady() {
  {
    std::lock_guard lock(shared_state_lock);
    sets_tab_loaded = FirstVisit::kAllowed;
    edit_tab_loaded = FirstVisit::kAllowed;
  }
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 1000);
  GridTurn::ShowFirstLoadProgress(kHomeListTab, 70);
  TakeFirstVisitsOnShow();
}

// Site page 1 of the home list, its picture addresses and its page count from every page
// link on it, stored as the tab's list with its page 1 still to come. Gives a copy of the list
// to show from; nothing when an action took the tab meanwhile.
std::optional<TextArray> LoadFirstSitePage(const GbkText& home_prefix, const GridTurn& turn) {
  const std::optional<GbkText> answer = RequestListPage(home_prefix + ValueToText(int32_t{1}));
  if (!turn.Held()) return std::nullopt;
  const GbkText page = answer.value_or(GbkText());
  TextArray found;
  ParseImageUrls(page, found);
  if (!turn.Held()) return std::nullopt;
  const int32_t page_count = PageCountFromPage(kHomeListTab, page);
  if (!turn.Held()) return std::nullopt;
  std::lock_guard lock(shared_state_lock);
  if (!found.IsEmpty()) home_image_urls = std::move(found);
  search_mode = SearchMode::kHomeList;
  // Without site page 1 the default count stands in until a move can read it.
  search_tab = ListTabState{.page = 1, .site_page = 1, .page_count = page_count, .counted = answer.has_value()};
  return home_image_urls;
}

// The first eight pictures, through the ring with quick find on.
void ShowHomeListFirstPage(const TextArray& urls, const GridTurn& turn) {
  if (ShowFirstPageThroughRing(kHomeListTab, urls, turn)) return;
  if (FillGrid(kHomeListTab, urls, 1, turn)) RunPagingRules(kHomeListTab);
}

// On the window thread, like every other load of the tab (app/lists/grid_turn.h).
void LoadHomeList(const Endpoints& endpoints) {
  const GridTurn turn = GridTurn::FirstLoad(kHomeListTab);
  MakeTabsReady();
  if (!turn.Held()) return;
  const GbkText home_prefix = endpoints.gallery_http + GbkText(std::string_view(kHomeListTab.list_path));
  if (const std::optional<TextArray> urls = LoadFirstSitePage(home_prefix, turn)) ShowHomeListFirstPage(*urls, turn);
}

}  // namespace

void LoadHomeListAtStart(const Endpoints& endpoints) {
  WindowThreadRun([endpoints] { LoadHomeList(endpoints); });
}
