#include "app/lists/paging.h"

#include "app/lists/grid_filler.h"
#include "app/lists/list_loading.h"
#include "app/lists/paging_controls.h"
#include "app/lists/ring_prefetch.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"

namespace {

// The pictures of the next page come out of the ring; nothing is requested, nothing waits, so
// this takes no turn. The last page of a search may hold fewer than eight.
void ShowNextQuickFindPage(const ListTab& tab) {
  StartPrefetchIfLow(tab);
  ListTabState state = ReadTabState(tab);
  const int32_t wanted = PicturesOnPage(state, state.page + 1);
  if (wanted > 0 && RingCount(*tab.ring) < wanted) {
    BalloonTipShow(MainWindow, 气球提示框1, "你点得太快了，让我缓一缓"_gbk, MouseX(), MouseY());
  } else if (wanted > 0) {
    FillBoxesFromRing(tab);
    state.page += 1;
    if (state.source == PageSource::kList) state.source = PageSource::kRing;
    WriteTabState(tab, state);
    WritePageLabel(tab, state.page, state.page_count);
  }
  UpdatePagingControls(tab);
}

// A list whose first page is not on show yet (its first load still to come or under way) has
// no page to move from: the move would label its page "p/0" or count from page 0.
bool HasPages(const ListTab& tab) {
  const ListTabState state = ReadTabState(tab);
  return state.page >= 1 && state.page_count >= 1;
}

void ShowNextPageOf(const ListTab& tab) {
  // A click on a busy tab moves nothing; the rules run all the same.
  if (!TabIsIdle(tab) || !HasPages(tab)) {
    RunPagingRules(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.next_button});
  MarkLoadingBeforeRequest(tab);
  const ListTabState state = ReadTabState(tab);
  const int32_t remainder = state.page % tab.pages_per_site_page;
  // The page on show ends its site page: the next one starts the following site page.
  const bool next_site_page = remainder == 0;
  if (!MoveToPage(tab, turn, state.page + 1, next_site_page ? state.site_page + 1 : state.site_page,
                  next_site_page ? 1 : remainder * kPicturesPerPage + 1, next_site_page)) {
    return;
  }
  RunPagingRules(tab);
}

void ShowPreviousPageOf(const ListTab& tab) {
  // Page 1 has no page before it and page 0 (a list not loaded yet) none either: the
  // click changes no page, so no site page 0 is requested and no start below 1 is filled.
  if (!TabIsIdle(tab) || ReadTabState(tab).page <= 1) {
    RunPagingRules(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.previous_button});
  MarkLoadingBeforeRequest(tab);
  const ListTabState state = ReadTabState(tab);
  const int32_t m = tab.pages_per_site_page;
  // The page on show begins its site page: the one before ends the preceding site page.
  const bool previous_site_page = state.page % m == 1;
  const int32_t pages_before = previous_site_page ? m - 1 : (state.page - 2) % m;  // ahead of it in its site page
  if (!MoveToPage(tab, turn, state.page - 1, previous_site_page ? state.site_page - 1 : state.site_page,
                  pages_before * kPicturesPerPage + 1, previous_site_page)) {
    return;
  }
  RunPagingRules(tab);
}

}  // namespace

bool QuickFindOn(const ListTab& tab) {
  if (tab.quick_find == nullptr) return false;
  std::lock_guard lock(shared_state_lock);
  return *tab.quick_find;
}

void ShowFirstPageOf(const ListTab& tab) {
  if ((tab.first_page_busy_check && !TabIsIdle(tab)) || !HasPages(tab)) {
    RunPagingRules(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.first_button});
  MarkLoadingBeforeRequest(tab);
  // Site page 1 is requested every time, also when it is the one loaded.
  if (!MoveToPage(tab, turn, 1, 1, 1, /*request=*/true)) return;
  RunPagingRules(tab);
}

bool MoveToPage(const ListTab& tab, const GridTurn& turn, int32_t page, int32_t site_page, int32_t start,
                bool request) {
  std::optional<SitePage> fetched;
  if (request || TabListIsEmpty(tab)) {
    fetched = FetchSitePage(tab, site_page, turn);
    if (!fetched) return false;
  }
  MarkLoadingAfterParse(tab);
  const bool shown = fetched ? FillGrid(*tab.grid, fetched->urls, start, turn)
                             : FillGrid(*tab.grid, *tab.image_urls, start, turn, tab.state_lock);
  if (!shown) return false;
  const bool counted_now = fetched && fetched->page_count.has_value();
  const ListTabState state = StoreShownPage(tab, std::move(fetched), site_page, page);
  WritePageLabel(tab, page, state.page_count);
  if (counted_now && tab.write_count != nullptr) tab.write_count(state.page_count);
  return true;
}

bool ShowFirstPage(const EventArgs& args) {
  if (const ListTab* tab = ListTabOfControl(args.control)) ShowFirstPageOf(*tab);
  return true;
}

bool ShowPreviousPage(const EventArgs& args) {
  if (const ListTab* tab = ListTabOfControl(args.control)) ShowPreviousPageOf(*tab);
  return true;
}

bool ShowNextPage(const EventArgs& args) {
  const ListTab* tab = ListTabOfControl(args.control);
  if (tab == nullptr) return true;
  if (QuickFindOn(*tab)) {
    ShowNextQuickFindPage(*tab);
  } else {
    ShowNextPageOf(*tab);
  }
  return true;
}

bool ToggleQuickFind(const EventArgs& args) {
  const ListTab* found = ListTabOfControl(args.control);
  if (found == nullptr || found->ring == nullptr) return true;
  const ListTab& tab = *found;
  const bool ticked = ReadNumber(tab.quick_find_box, Property::kChecked) == 1;
  const auto record_switch = [&] {
    std::lock_guard lock(shared_state_lock);
    *tab.quick_find = ticked;
    *tab.quick_find_chosen = true;
  };
  // Before the tab's first load has counted its pages the switch is only recorded: that load
  // reads it when it shows the first page, through the ring or not.
  if (!HasPages(tab)) {
    record_switch();
    return true;
  }

  const GridTurn turn = GridTurn::Take(tab);
  record_switch();
  ListTabState state = ReadTabState(tab);
  // The tab's first load was superseded before its page came: its site page 1 is loaded, and
  // nothing is on show.
  const bool first_page_pending = state.site_page == 1 && !TabListIsEmpty(tab) && GridShowsNothing(*tab.grid);
  state.page = 1;
  state.site_page = 1;
  state.source = ticked ? PageSource::kRingAlone : PageSource::kList;
  WriteTabState(tab, state);
  {
    std::lock_guard lock(tab.ring->lock);
    tab.ring->prefetch_site_page = 0;
  }
  WritePageLabel(tab, 1, state.page_count);

  if (!ticked) {
    ShowFirstPageOf(tab);
  } else if (first_page_pending) {
    // The first eight of the stream are then the page the label reads, as at a first load
    // with quick find on; the worker goes on after site page 1.
    RingReset(*tab.ring, 1, kRingSlots);
    ShowFirstPageThroughRing(tab, CopyTabList(tab), turn);
  } else {
    // The capacity too: a ring its tab's first load never set up would take no picture.
    RingReset(*tab.ring, 0, kRingSlots);
    // Started whether or not a worker of the ring still runs: the reset makes that one's
    // pictures drop, and this one begins with site page 1.
    StartRingPrefetch(tab);
  }
  return true;
}

void WritePageLabel(const ListTab& tab, int32_t page, int32_t page_count) {
  SetCaption(tab.page_label, ValueToText(page) + GbkText("/") + ValueToText(page_count));
}

void WriteHomeListCount(int32_t page_count) {
  // Written through a double, as the count has always been shown: a count past int32 stays a
  // number rather than wrapping.
  SetCaption(搜索_统计, "共找到"_gbk + ValueToText(page_count * double{kPicturesPerPage}) + "张图片"_gbk);
}
