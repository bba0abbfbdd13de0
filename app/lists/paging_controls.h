// Which paging controls of a list tab can be pressed: worked out from the tab's state alone,
// and written in one place. No handler enables or disables a paging control itself; each
// changes the tab's state and the controls follow (UpdatePagingControls, through
// UpdateTabView in app/lists/tab_view.h), when an action takes the tab, when it ends, and
// when a click finds the tab busy (app/lists/grid_turn.h). Window thread.
#pragma once

#include "app/lists/list_tab_state.h"
#include "app/lists/paging_table.h"

// Enabled (true) or disabled, per control.
struct PagingControls {
  bool first = false;
  bool previous = false;
  bool next = false;
  bool jump = false;
  bool jump_box = false;

  bool operator==(const PagingControls&) const = default;
};

// The controls a tab at rest offers on its state:
// - before the tab has a page on show (or known to be missing), none: there is nothing to
//   move from;
// - on a list of one page, none: there is nowhere to move;
// - on a page from the list, the tab's paging rules; the jump box goes with the jump button;
// - on a page from the ring, next while pages remain, and the jump unless quick find was
//   switched on for the tab (PageSource).
PagingControls PagingControlsFor(const ListTab& tab, const ListTabState& state);

// Sets the disabled state of every paging control of the tab: PagingControlsFor its state,
// with the controls that the action under way holds (GridTurn) disabled besides.
void UpdatePagingControls(const ListTab& tab);
