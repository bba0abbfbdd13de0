// Whatever two actions overlap on a list tab, once both have ended the tab is at rest: its
// paging controls and its status are what its state calls for, and its boxes show the page its
// labels name. No overlap may leave a tab with every move locked, its first page never shown,
// saying it loads, or naming a page whose pictures are not the ones on show.
//
// The first action waits for the gallery (one of its requests is held unanswered) and the
// second is made from inside that wait, as in the one-action-at-a-time test; here every pair
// of a first action (a tab's first load, paging, a jump, a search, the logo's reload) and a
// second one (the quick-find switch, a jump, paging, the logo) is made, with quick find off
// and, where the first action then still waits, with quick find on: 48 pairs in all.
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/lists/grid_turn.h"
#include "app/lists/image_urls.h"
#include "app/lists/paging.h"
#include "app/lists/paging_controls.h"
#include "app/lists/picture_ring.h"
#include "app/lists/tab_view.h"
#include "gallery_app.h"
#include "inside_the_wait.h"
#include "tests/support/dialog_answerer.h"
#include "web/page_request.h"

namespace {

using namespace gallery_app;

struct Action {
  std::string name;
  std::function<void()> make;
};

void Type(ControlId box, const std::string& text) { PropertyWrite(MainWindow, box, Property::kText, GbkText(text)); }

Action StartUp() { return {"start_up", [] { GalleryApp::RunStartup(); }}; }
Action Tab(const char* name, ControlId button) {
  return {name, [button] { SimulateLeftPress(MainWindow, button); }};
}
Action Next(const ListTab& tab) { return {"next", [&tab] { SimulateClick(MainWindow, tab.next_button); }}; }
Action Jump(const ListTab& tab, int page) {
  return {"jump", [&tab, page] {
            Type(tab.jump_box, std::to_string(page));
            SimulateClick(MainWindow, tab.jump_button);
          }};
}
Action QuickFind(const ListTab& tab) {
  return {"quick_find", [&tab] { SimulateClick(MainWindow, tab.quick_find_box); }};
}
Action Search() {
  return {"search", [] {
            Type(搜索_搜索框, "n100");
            SimulateLeftPress(MainWindow, 搜索_搜索按钮);
          }};
}
Action Logo() { return {"logo", [] { SimulateLeftPress(MainWindow, 重载首页); }}; }

// A first action: what must have happened before it, the tab it acts on, and the request it
// waits for.
struct First {
  std::string name;
  std::vector<Action> before;
  const ListTab* tab;
  Action action;
  std::string held;
  // It still waits after quick find was ticked on its tab: not the next page, which then
  // comes from the ring, nor the jump, which waits for quick find to be switched off.
  bool waits_in_quick_find;

  friend void PrintTo(const First& first, std::ostream* out) { *out << first.name; }
};

std::vector<First> Firsts() {
  return {
      {"start_up", {}, &kHomeListTab, StartUp(), "/img/photo/", true},
      {"sets_first_visit", {StartUp()}, &kSetsTab, Tab("sets_tab", 按钮_套图), "/img/article/", true},
      {"logo_before_the_start_up", {}, &kHomeListTab, Logo(), "/img/photo/", true},
      {"next", {StartUp()}, &kHomeListTab, Next(kHomeListTab), "/img/photo/", false},
      {"jump", {StartUp()}, &kHomeListTab, Jump(kHomeListTab, 20), "/img/photo/", false},
      {"search", {StartUp()}, &kHomeListTab, Search(), "/img/search/", true},
      {"logo", {StartUp()}, &kHomeListTab, Logo(), "/img/photo/", true},
  };
}

class TabAtRest : public GalleryApp, public ::testing::WithParamInterface<First> {
 protected:

  // The prefetch workers have done their passes and ended: none asks the gallery for anything
  // meanwhile. A worker counts as running from its start, so none is missed; a tab in quick
  // find with a page on show has its worker's pictures in its ring (past half of it) by then.
  static void WaitForWorkers() {
    ASSERT_TRUE(PumpUntil([] {
      if (WorkersRunning() != 0) return false;
      for (const ListTab* tab : {&kHomeListTab, &kSetsTab}) {
        const bool filled_by_a_worker = QuickFindOn(*tab) && ReadTabState(*tab).page >= 1;
        if (filled_by_a_worker && RingCount(*tab->ring) <= kRingSlots / 2) return false;
      }
      return true;
    }));
  }

  static bool SetsTabVisited() {
    std::lock_guard lock(shared_state_lock);
    return sets_tab_loaded == FirstVisit::kTaken;
  }

  static std::string Enabled(const PagingControls& controls) {
    std::string enabled;
    for (bool on : {controls.first, controls.previous, controls.next, controls.jump, controls.jump_box}) {
      enabled += on ? 'o' : 'x';
    }
    return enabled;
  }

  static PagingControls Shown(const ListTab& tab) {
    const auto on = [](ControlId control) { return Int(control, Property::kDisabled) == 0; };
    return {on(tab.first_button), on(tab.previous_button), on(tab.next_button), on(tab.jump_button),
            on(tab.jump_box)};
  }

  // First, previous, next, jump, jump box, as a user may press them at rest on these lists of
  // many pages: o enabled, x disabled.
  static std::string ControlsAtRest(const ListTabState& state) {
    const bool last = state.page == state.page_count;
    switch (state.source) {
      case PageSource::kRingAlone: return last ? "xxxxx" : "xxoxx";  // forward through the ring only
      case PageSource::kRing: return last ? "xxxoo" : "xxooo";       // forward, or jump back to the list
      case PageSource::kList: return state.page == 1 ? "xxooo" : last ? "ooxoo" : "ooooo";
    }
    return "?";
  }

  // The pictures of page p of the tab's list, from the gallery. Every site page of these lists
  // holds its M pages of eight whole, so a page of the quick-find ring, counted from the first
  // eight of site page 1, is the list's page of that number too.
  static std::vector<ByteArray> PicturesOfPage(const ListTab& tab, int32_t page) {
    const int32_t m = tab.pages_per_site_page;
    TextArray urls;
    ParseImageUrls(WinHttpRequest(ListUrl(tab, (page - 1) / m + 1)), urls);
    std::vector<ByteArray> pictures;
    for (int32_t item = (page - 1) % m * 8 + 1; item <= (page - 1) % m * 8 + 8; ++item) {
      pictures.push_back(item <= urls.Count() ? PictureOf(urls, item) : ByteArray());
    }
    return pictures;
  }

  // A tab whose first page has been shown is at rest: no action under way, its status and its
  // controls as its state calls for, and the page its label names in its boxes.
  static void ExpectAtRest(const ListTab& tab) {
    SCOPED_TRACE(tab.name);
    const ListTabState state = ReadTabState(tab);
    EXPECT_TRUE(GridTurn::HeldControls(*tab.grid).empty()) << "an action is still under way";
    EXPECT_EQ(state.view, PageView::kShown) << "no page on show";
    EXPECT_EQ(Caption(tab.grid->status_label), "完毕");
    EXPECT_EQ(Int(tab.grid->progress_bar, Property::kProgressPosition), 100);
    EXPECT_EQ(Enabled(Shown(tab)), ControlsAtRest(state))
        << "first, previous, next, jump, jump box on page " << state.page << "/" << state.page_count;
    ASSERT_GE(state.page, 1) << "no page on show";
    EXPECT_EQ(Caption(tab.page_label), std::to_string(state.page) + "/" + std::to_string(state.page_count));
    const std::vector<ByteArray> named = PicturesOfPage(tab, state.page);
    for (std::size_t k = 0; k < named.size(); ++k) {
      EXPECT_FALSE(Picture(tab.grid->boxes[k]).IsEmpty()) << "box " << k + 1 << " is blank";
      EXPECT_EQ(Picture(tab.grid->boxes[k]), named[k]) << "box " << k + 1 << " is not of page " << state.page;
    }
  }
};

// One first action with every second one, each from a fresh program: one process a first
// action, as starting the gallery is a good part of a case.
TEST_P(TabAtRest, OnceBothActionsHaveEnded) {
  const First& first = GetParam();
  const ListTab& tab = *first.tab;
  const Action seconds[] = {QuickFind(tab), Jump(tab, 3), Next(tab), Logo()};
  bool fresh = true;
  for (const bool quick_find : {false, true}) {
    if (quick_find && !first.waits_in_quick_find) continue;
    std::vector<Action> before;
    // The switch is ticked on the tab before its first load, or once the tab is shown.
    if (quick_find && first.before.empty()) before.push_back(QuickFind(tab));
    before.insert(before.end(), first.before.begin(), first.before.end());
    if (quick_find && !first.before.empty()) before.push_back(QuickFind(tab));
    for (const Action& second : seconds) {
      SCOPED_TRACE(first.name + (quick_find ? " in quick find" : "") + ", then " + second.name);
      if (!fresh) {
        GalleryApp::TearDown();
        GalleryApp::SetUp();
      }
      fresh = false;
      DialogAnswerer answers;
      for (const Action& action : before) action.make();
      WaitForWorkers();
      {
        InsideTheWait inside(first.held, second.make);
        first.action.make();
        ASSERT_TRUE(inside.Ran()) << first.action.name << " never waited for " << first.held;
      }
      ExpectAtRest(CurrentSearchTab());
      if (SetsTabVisited()) ExpectAtRest(kSetsTab);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Firsts, TabAtRest, ::testing::ValuesIn(Firsts()),
                         [](const auto& info) { return info.param.name; });

// While a jump made with Enter loads inside another jump's wait, 跳页 stays held for it: the
// second jump takes over what the first one held instead of handing it back.
TEST_F(TabAtRest, AJumpMadeWithEnterWhileAnotherLoadsKeepsTheJumpButtonHeld) {
  RunStartup();
  std::optional<int32_t> held_during_second;
  {
    InsideTheWait inside("/photo/list/?page=3", [&] {
      // Due at once: it runs at the first point where the second jump lets events run.
      QTimer::singleShot(0, [&] { held_during_second = Int(搜索_跳页, Property::kDisabled); });
      Type(搜索_跳页编辑框, "10");
      SimulateTypedCharacter(MainWindow, 搜索_跳页编辑框, U'\r');
    });
    Jump(kHomeListTab, 20).make();
    ASSERT_TRUE(inside.Ran()) << "the first jump never waited";
  }
  ASSERT_TRUE(held_during_second.has_value()) << "the second jump let no events run";
  EXPECT_EQ(*held_during_second, 1) << "跳页 could be pressed while the second jump loaded";
  EXPECT_EQ(Caption(搜索_页码), "10/1568");
  ExpectAtRest(kHomeListTab);
}

}  // namespace
