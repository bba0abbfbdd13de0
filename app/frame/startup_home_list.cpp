#include "app/frame/startup_home_list.h"

#include <mutex>
#include <optional>

#include "app/lists/grid_filler.h"
#include "app/lists/grid_turn.h"
#include "app/lists/image_urls.h"
#include "app/lists/list_counts.h"
#include "app/lists/paging.h"
#include "app/lists/paging_controls.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "app/lists/ring_prefetch.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "web/page_request.h"
#include "web/text_markers.h"

namespace {

// The tabs' busy checks let their buttons act, the other two tabs may load on their first
// visit and the top-edge timer ticks. The search tab is made ready for the home list only
// while the load holds it: a search or reload the user made first keeps it.
void MakeTabsReady(const GbkText& home_prefix, const GridTurn& turn) {
  SetProgress(套图_进度条, 100);
  if (turn.Held()) SetProgress(搜索_进度条, 100);
  SetProgress(编辑_进度条, 100);
  if (turn.Held()) {
    ResetSearchRing(1, kRingSlots, home_prefix);
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kHomeList;
    search_tab.site_page = 1;
    search_tab.page = 1;
  }
  {
    std::lock_guard lock(shared_state_lock);
    sets_tab_loaded = FirstVisit::kAllowed;
    edit_tab_loaded = FirstVisit::kAllowed;
  }
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 1000);
  if (turn.Held()) SetProgress(搜索_进度条, 70);
}

// Site page 1 of the home list, its picture addresses and its page count from every page
// link on it. Gives a copy of the list to show from; nothing when an action took the tab
// meanwhile.
std::optional<TextArray> LoadFirstSitePage(const GbkText& home_prefix, const GridTurn& turn) {
  const GbkText page = WinHttpRequest(home_prefix + ValueToText(int32_t{1}));
  if (!turn.Held()) return std::nullopt;
  TextArray found;
  ParseImageUrls(page, found);
  if (!turn.Held()) return std::nullopt;
  const int32_t page_count = PageCountFromPage(kHomeListTab, page);
  if (!turn.Held()) return std::nullopt;
  TextArray shown;
  {
    std::lock_guard lock(shared_state_lock);
    if (!found.IsEmpty()) home_image_urls = std::move(found);
    search_tab.page = 1;
    search_tab.site_page = 1;
    search_tab.page_count = page_count;
    // Without site page 1 the default count stands in until a move can read it.
    search_tab.counted = !page.IsEmpty();
    shown = home_image_urls;
  }
  WritePageLabel(kHomeListTab, 1, page_count);
  WriteHomeListCount(page_count);
  EndLoading(kSearchGrid);
  return shown;
}

// The first eight pictures, through the ring with quick find on.
void ShowHomeListFirstPage(const TextArray& urls, const GridTurn& turn) {
  if (ShowFirstPageThroughRing(kHomeListTab, urls, turn)) return;
  if (FillGrid(kSearchGrid, urls, 1, turn)) RunPagingRules(kHomeListTab);
}

// On the window thread, like every other load of the tab (app/lists/grid_turn.h).
void LoadHomeList(const Endpoints& endpoints) {
  const GridTurn turn = GridTurn::FirstLoad(kHomeListTab);
  const GbkText home_prefix = endpoints.gallery_http + GbkText(std::string_view(kHomeListTab.list_path));
  MakeTabsReady(home_prefix, turn);
  if (!turn.Held()) return;
  if (const std::optional<TextArray> urls = LoadFirstSitePage(home_prefix, turn)) ShowHomeListFirstPage(*urls, turn);
}

}  // namespace

void LoadHomeListAtStart(const Endpoints& endpoints) {
  WindowThreadRun([endpoints] { LoadHomeList(endpoints); });
}
