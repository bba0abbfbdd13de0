#include "app/lists/paging.h"

#include "app/lists/grid_filler.h"
#include "app/lists/list_loading.h"
#include "app/lists/ring_prefetch.h"
#include "app/lists/tab_view.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"

namespace {

// The pictures of the next page come out of the ring; nothing is requested, nothing waits, so
// this takes no turn. The last page of a search may hold fewer than eight.
void ShowNextQuickFindPage(const ListTab& tab) {
  StartPrefetchIfLow(tab);
  const ListTabState state = ReadTabState(tab);
  // A page whose list could not be read holds nothing: the ring's first eight take its place.
  const int32_t page = state.view == PageView::kMissing ? state.page : state.page + 1;
  const int32_t wanted = PicturesOnPage(state, page);
  if (wanted > 0 && RingCount(*tab.ring) >= wanted) {
    FillBoxesFromRing(tab);
    ChangeTabState(tab, [page](ListTabState& shown) {
      shown.page = page;
      if (shown.source == PageSource::kList) shown.source = PageSource::kRing;
    });
    TakeCountReadByRing(tab);
    MarkPageShown(tab);
    return;
  }
  if (wanted > 0) BalloonTipShow(MainWindow, 气球提示框1, "你点得太快了，让我缓一缓"_gbk, MouseX(), MouseY());
  UpdateTabView(tab);
}

// The tab has a list whose page count is known: the quick-find switch and the jump can act.
bool HasPages(const ListTab& tab) {
  const ListTabState state = ReadTabState(tab);
  return state.page >= 1 && state.page_count >= 1;
}

// The tab has a page of its list to move from: on show, or known to be missing. One still to
// come (its first load under way) has none, nor has a tab before its first load, nor a page of
// the quick-find ring, which counts pages shown rather than the list's (quick find switched
// off loads the list's page 1 first).
bool HasPageToMoveFrom(const ListTab& tab) {
  const ListTabState state = ReadTabState(tab);
  return HasPages(tab) && state.view != PageView::kNone && state.source == PageSource::kList;
}

void ShowNextPageOf(const ListTab& tab) {
  // A click on a busy tab moves nothing; the rules run all the same.
  if (!TabIsIdle(tab) || !HasPageToMoveFrom(tab)) {
    RunPagingRules(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.next_button});
  MarkLoadingBeforeRequest(tab, turn);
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
  if (!TabIsIdle(tab) || !HasPageToMoveFrom(tab) || ReadTabState(tab).page <= 1) {
    RunPagingRules(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.previous_button});
  MarkLoadingBeforeRequest(tab, turn);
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

void ShowFirstPageOf(const ListTab& tab) {
  if ((tab.first_page_busy_check && !TabIsIdle(tab)) || !HasPageToMoveFrom(tab)) {
    RunPagingRules(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.first_button});
  MarkLoadingBeforeRequest(tab, turn);
  // Site page 1 is requested every time, also when it is the one loaded.
  if (!MoveToPage(tab, turn, 1, 1, 1, /*request=*/true)) return;
  RunPagingRules(tab);
}

// Quick find switched off: the tab pages through its list again, from site page 1 as page 1,
// which the labels name once its pictures come. The ring's pages counted pages shown, not the
// list's, so no page of the list is on show to fall back on: without site page 1 the tab shows
// page 1 as missing.
void LeaveQuickFind(const ListTab& tab, const GridTurn& turn) {
  MarkLoadingBeforeRequest(tab, turn);
  if (!MoveToPage(tab, turn, 1, 1, 1, /*request=*/true, IfNothingComes::kShowMissing)) return;
  RunPagingRules(tab);
}

// Quick find switched on: the tab starts again at page 1 of site page 1, which the label says
// at once, over the page on show; each next page then shows the next eight of the ring.
void EnterQuickFind(const ListTab& tab, const GridTurn& turn) {
  // The tab's page is still to come (its load was superseded before its pictures came) or
  // could not come: site page 1 is loaded, and nothing of it is on show.
  const bool first_page_pending = ReadTabState(tab).view != PageView::kShown;
  ChangeTabState(tab, [](ListTabState& state) {
    state.page = 1;
    state.site_page = 1;
    state.source = PageSource::kRingAlone;
  });
  UpdateTabView(tab);
  if (first_page_pending) {
    // The first eight of the stream are then the page the label reads, as at a first load
    // with quick find on; the worker goes on after site page 1.
    ShowFirstPageThroughRing(tab, CopyTabList(tab), turn);
    return;
  }
  // The stream begins with site page 1; the reset ends the fill of a worker still running.
  ResetRingFor(tab, 0);
  StartRingPrefetch(tab);
}

}  // namespace

bool QuickFindOn(const ListTab& tab) {
  if (tab.quick_find == nullptr) return false;
  std::lock_guard lock(shared_state_lock);
  return *tab.quick_find;
}

bool MoveToPage(const ListTab& tab, const GridTurn& turn, int32_t page, int32_t site_page, int32_t start,
                bool request, IfNothingComes if_nothing) {
  std::optional<SitePage> fetched;
  if (request || TabListIsEmpty(tab)) {
    fetched = FetchSitePage(tab, site_page, turn);
    if (!fetched) return false;
    // The gallery did not give the list page: nothing of the page can come.
    if (!fetched->answered) {
      if (if_nothing == IfNothingComes::kStay) {
        MarkLoadFailed(tab);
      } else {
        StoreMovedPage(tab, std::move(fetched), site_page, page);
        ShowMissingPage(tab);
      }
      return true;
    }
  }
  MarkLoadingAfterParse(tab, turn);
  std::optional<PagePictures> pictures = fetched ? DownloadPage(*tab.grid, fetched->urls, start, turn)
                                                 : DownloadPage(*tab.grid, *tab.image_urls, start, turn, tab.state_lock);
  if (!pictures) return false;
  // A list that holds nothing for the page shows it blank: nothing failed, and the next move
  // goes on from it.
  StoreMovedPage(tab, std::move(fetched), site_page, page);
  ShowPage(tab, std::move(*pictures));
  FollowShownPageWithRing(tab);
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

  // Switched off, the tab's page is on its way from the list: nothing moves meanwhile.
  std::vector<ControlId> held;
  if (!ticked) held = {tab.first_button, tab.previous_button, tab.next_button, tab.jump_button, tab.jump_box};
  const GridTurn turn = GridTurn::Take(tab, std::move(held));
  record_switch();
  if (ticked) {
    EnterQuickFind(tab, turn);
  } else {
    LeaveQuickFind(tab, turn);
  }
  return true;
}
