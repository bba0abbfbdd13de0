#include "app/frame/tab_switching.h"

#include <mutex>

#include "app/frame/first_visits.h"
#include "app/program_state.h"
#include "app/windows/artwork.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/properties.h"

namespace {

struct Tab {
  ControlId button;
  ControlId page;
};

constexpr Tab kTabs[] = {
    {按钮_搜索, 搜索夹},
    {按钮_套图, 套图夹},
    {按钮_编辑, 编辑夹},
    {按钮_收藏, 收藏夹},
};

// The tabs that load their list on their first visit.
struct FirstVisitTab {
  ControlId button;
  ControlId page;
  FirstVisit* visit;  // shared_state_lock
  void (*load)();
};

const FirstVisitTab kFirstVisitTabs[] = {
    {按钮_套图, 套图夹, &sets_tab_loaded, LoadSetsTabFirstPage},
    {按钮_编辑, 编辑夹, &edit_tab_loaded, LoadEditTabFirstPage},
};

// Loads the tab when the start-up work has allowed its first visit. The visit counts as begun
// here, not when its load ends: the load lets window messages run, and a second press
// meanwhile must not load the tab again.
void TakeFirstVisit(const FirstVisitTab& tab) {
  {
    std::lock_guard lock(shared_state_lock);
    if (*tab.visit != FirstVisit::kAllowed) return;
    *tab.visit = FirstVisit::kTaken;
  }
  tab.load();
}

// The switch, then the first visit of the pressed tab.
bool SelectFirstVisitTab(const EventArgs& args) {
  SwitchToTab(args.control);
  for (const FirstVisitTab& tab : kFirstVisitTabs) {
    if (tab.button == args.control) TakeFirstVisit(tab);
  }
  return true;
}

}  // namespace

void SwitchToTab(ControlId button) {
  ControlId shown = 搜索夹;
  for (const Tab& tab : kTabs) {
    if (tab.button == button) shown = tab.page;
    PropertyWrite(MainWindow, tab.button, Property::kBackgroundPicture,
                  tab.button == button ? SelectedTabPicture() : ByteArray());
  }
  for (const Tab& tab : kTabs) PropertyWrite(MainWindow, tab.button, Property::kTextColour, kTabCaptionColour);
  // The local editor's page has no button: every switch hides it.
  ShowTabPageAlone(shown);
}

bool SelectTab(const EventArgs& args) {
  SwitchToTab(args.control);
  return true;
}

bool SelectSetsTab(const EventArgs& args) { return SelectFirstVisitTab(args); }

bool SelectEditTab(const EventArgs& args) { return SelectFirstVisitTab(args); }

void TakeFirstVisitsOnShow() {
  for (const FirstVisitTab& tab : kFirstVisitTabs) {
    if (ReadNumber(tab.page, Property::kVisible) == 1) TakeFirstVisit(tab);
  }
}

bool HighlightTabOnHover(const EventArgs& args) {
  int32_t colour = kTabCaptionColour;
  if (kTabHoverZone.Contains(args.x, args.y) &&
      PropertyReadBytes(MainWindow, args.control, Property::kBackgroundPicture) != SelectedTabPicture()) {
    colour = kTabHighlightColour;
  }
  PropertyWrite(MainWindow, args.control, Property::kTextColour, colour);
  return true;
}
