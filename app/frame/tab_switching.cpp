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
  ControlId page;
  FirstVisit* visit;  // shared_state_lock
  void (*load)();
};

const FirstVisitTab kFirstVisitTabs[] = {
    {套图夹, &sets_tab_loaded, LoadSetsTabFirstPage},
    {编辑夹, &edit_tab_loaded, LoadEditTabFirstPage},
};

// Takes the first visit of a tab when the start-up work has allowed it. The visit counts as
// begun here, not when its load ends: the load lets window messages run, and a second press
// meanwhile must not load the tab again.
bool TakeFirstVisit(FirstVisit& visit) {
  std::lock_guard lock(shared_state_lock);
  if (visit != FirstVisit::kAllowed) return false;
  visit = FirstVisit::kTaken;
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

bool SelectSetsTab(const EventArgs& args) {
  SwitchToTab(args.control);
  if (TakeFirstVisit(sets_tab_loaded)) LoadSetsTabFirstPage();
  return true;
}

bool SelectEditTab(const EventArgs& args) {
  SwitchToTab(args.control);
  if (TakeFirstVisit(edit_tab_loaded)) LoadEditTabFirstPage();
  return true;
}

void TakeFirstVisitsOnShow() {
  for (const FirstVisitTab& tab : kFirstVisitTabs) {
    if (ReadNumber(tab.page, Property::kVisible) == 1 && TakeFirstVisit(*tab.visit)) tab.load();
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
