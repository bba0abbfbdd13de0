// The four tab buttons of MainWindow: pressing one shows its page alone and marks it selected;
// hovering highlights an unselected one. The image-set and third-list tabs load their first
// list page on their first visit once the start-up work has allowed it.
#pragma once

#include "app/frame/zone.h"
#include "runtime/window_description.h"

// The tab switch: the selected-tab picture on the button alone, every caption grey, the
// button's page visible and the other four pages (the local editor's included) hidden. The
// marked button is always the shown page's.
void SwitchToTab(ControlId button);

// Left press on 按钮_搜索 or 按钮_收藏 (one body; the pressed button is args.control): the tab
// switch.
bool SelectTab(const EventArgs& args);
// Left press on 按钮_套图: the tab switch, then the first visit when the start-up work has allowed it
// (sets_tab_loaded).
bool SelectSetsTab(const EventArgs& args);
// Left press on 按钮_编辑: the tab switch, then the first visit when the start-up work has allowed it
// (edit_tab_loaded).
bool SelectEditTab(const EventArgs& args);

// Once the start-up work has allowed the first visits: a tab pressed before then, and on show
// now, takes its first visit as the press would have, so it does not stand blank until pressed
// again. Window thread.
void TakeFirstVisitsOnShow();

// The part of a tab button around its caption, in the button's own coordinates.
inline constexpr StrictZone kTabHoverZone{10, 45, 10, 35};

// Mouse moved over a tab button: cyan caption strictly inside kTabHoverZone unless the button
// shows the selected-tab picture (compared by bytes); grey anywhere else.
bool HighlightTabOnHover(const EventArgs& args);

inline constexpr int32_t kTabCaptionColour = 0x606060;
inline constexpr int32_t kTabHighlightColour = 0xFFFF00;
