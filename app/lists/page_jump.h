// The jump box and jump button of the three list tabs. Window thread.
#pragma once

#include "runtime/window_description.h"

// Clicked events of 搜索_跳页, 套图_跳页, 编辑_跳页: shows the typed page (below 1: page 1;
// above the page count: the last page), always fetching its list page; when nothing of that
// page can come, the tab stays on its page and says the load failed. With no page count yet
// the jump does nothing.
bool JumpToPage(const EventArgs& args);
// Character-typed events of the three jump boxes: Enter (13) jumps.
bool JumpOnEnter(const EventArgs& args);
// Got-focus events of the three jump boxes: empties the box that got the focus.
bool ClearJumpBoxOnFocus(const EventArgs& args);
