// Whatever two actions overlap on a list tab, once both have ended the tab is at rest: its
// paging controls are what its state calls for and its boxes show pictures. No overlap may
// leave a tab with every move locked, or its first page never shown.
//
// The first action waits for the gallery (one of its requests is held unanswered) and the
// second is made from inside that wait, as in the one-action-at-a-time test; here every pair
// of a first action (a tab's first load, paging, a jump, a search, the logo's reload) and a
// second one (the quick-find switch, a jump, paging, the logo) is made, with quick find off
// and, where the first action then still waits, with quick find on.
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/lists/grid_turn.h"
#include "app/lists/paging_controls.h"
#include "app/lists/picture_ring.h"
#include "gallery_app.h"
#include "inside_the_wait.h"
#include "tests/support/dialog_answerer.h"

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
  std::vector<Action> before;
  const ListTab* tab;
  Action action;
  std::string held;
};

struct Pair {
  std::string name;
  std::vector<Action> before;
  Action first;
  std::string held;
  Action second;

  friend void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.name; }
};

std::vector<Pair> Pairs() {
  const Action sets_tab = Tab("sets_tab", 按钮_套图);
  // Each first action on its own, and after quick find was ticked on its tab, but for the
  // moves that then no longer wait: the next page comes from the ring, and the jump waits
  // for quick find to be switched off.
  const First firsts[] = {
      {{}, &kHomeListTab, StartUp(), "/img/photo/"},
      {{StartUp()}, &kSetsTab, sets_tab, "/img/article/"},
      {{}, &kHomeListTab, Logo(), "/img/photo/"},  // before the start-up's home list
      {{StartUp()}, &kHomeListTab, Next(kHomeListTab), "/img/photo/"},
      {{StartUp()}, &kHomeListTab, Jump(kHomeListTab, 20), "/img/photo/"},
      {{StartUp()}, &kHomeListTab, Search(), "/img/search/"},
      {{StartUp()}, &kHomeListTab, Logo(), "/img/photo/"},
  };
  std::vector<Pair> pairs;
  for (const First& first : firsts) {
    const ListTab& tab = *first.tab;
    const Action seconds[] = {QuickFind(tab), Jump(tab, 3), Next(tab), Logo()};
    for (const bool quick_find : {false, true}) {
      if (quick_find && (first.action.name == "next" || first.action.name == "jump")) continue;
      std::vector<Action> before;
      // The switch is ticked on the tab before its first load, or once it is shown.
      if (quick_find && first.before.empty()) before.push_back(QuickFind(tab));
      before.insert(before.end(), first.before.begin(), first.before.end());
      if (quick_find && !first.before.empty()) before.push_back(QuickFind(tab));
      const std::string prefix = first.action.name + (first.before.empty() ? "_first" : "") +
                                 (quick_find ? "_in_quick_find" : "");
      for (const Action& second : seconds) {
        pairs.push_back({prefix + "_then_" + second.name, before, first.action, first.held, second});
      }
    }
  }
  return pairs;
}

class TabAtRest : public GalleryApp, public ::testing::WithParamInterface<Pair> {
 protected:
  void TearDown() override {
    Gallery().Admin("POST", "delay?response_ms=0");
    GalleryApp::TearDown();
  }

  // The prefetch workers have ended: none asks the gallery for anything meanwhile.
  static void WaitForWorkers() {
    ASSERT_TRUE(PumpUntil([] {
      for (PictureRing* ring : {&search_ring, &sets_ring}) {
        std::lock_guard lock(ring->lock);
        if (ring->prefetch_running != 0) return false;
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

  // A tab whose first page has been shown is at rest: no action under way, its loading ended,
  // its controls as its state calls for and a picture in every box.
  static void ExpectAtRest(const ListTab& tab) {
    SCOPED_TRACE(tab.name);
    const ListTabState state = ReadTabState(tab);
    EXPECT_TRUE(GridTurn::HeldControls(*tab.grid).empty()) << "an action is still under way";
    EXPECT_EQ(Int(tab.grid->progress_bar, Property::kProgressPosition), 100);
    EXPECT_EQ(Enabled(Shown(tab)), Enabled(PagingControlsFor(tab, state)))
        << "first, previous, next, jump, jump box on page " << state.page << "/" << state.page_count;
    EXPECT_GE(state.page, 1) << "no page on show";
    for (ControlId box : tab.grid->boxes) EXPECT_FALSE(Picture(box).IsEmpty()) << "box " << box << " is blank";
  }
};

TEST_P(TabAtRest, OnceBothActionsHaveEnded) {
  const Pair& pair = GetParam();
  DialogAnswerer answers;
  Gallery().Admin("POST", "delay?response_ms=20");
  for (const Action& action : pair.before) action.make();
  WaitForWorkers();
  Hold(pair.held);
  {
    InsideTheWait inside(pair.second.make);
    pair.first.make();
    ASSERT_TRUE(inside.Ran()) << pair.first.name << " never waited for " << pair.held;
  }
  ExpectAtRest(CurrentSearchTab());
  if (SetsTabVisited()) ExpectAtRest(kSetsTab);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TabAtRest, ::testing::ValuesIn(Pairs()),
                         [](const auto& info) { return info.param.name; });

// While a jump made with Enter loads inside another jump's wait, 跳页 stays held for it: the
// second jump takes over what the first one held instead of handing it back.
TEST_F(TabAtRest, AJumpMadeWithEnterWhileAnotherLoadsKeepsTheJumpButtonHeld) {
  RunStartup();
  std::optional<int32_t> held_during_second;
  Hold("/photo/list/?page=3");
  {
    InsideTheWait inside([&] {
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
