// What a list tab says about itself, worked out from its state and written in one place: its
// paging controls (app/lists/paging_controls.h), its status (the caption and bar beside the
// grid) and its labels (page and count). No handler writes any of them itself; each changes
// the tab's state, or the action under way (app/lists/grid_turn.h), and the view follows.
// Window thread.
#pragma once

#include <cstdint>
#include <optional>

#include "app/lists/list_tab_state.h"
#include "app/lists/paging_table.h"
#include "base/gbk_text.h"

struct TabStatus {
  GbkText caption;
  int32_t bar = 0;

  bool operator==(const TabStatus&) const = default;
};

// The status of a tab, given the bar's position while the action under way has marked its
// load (nothing when no action is loading):
// - loading while that action holds the tab: "载入中." and its progress;
// - failed when its last load could not show its page: "载入失败", bar full;
// - done when its page is on show: "完毕", bar full;
// - nothing before the tab's first page: the window's start state stands.
std::optional<TabStatus> TabStatusFor(const ListTabState& state, std::optional<int32_t> loading);

// The status from the tab's state and the action under way.
void UpdateTabStatus(const ListTab& tab);

// Everything the tab says about itself, from its state: the paging controls, the status and,
// once its page is on show or known to be missing, the page label ("p/n") and the count
// label. The search tab's view follows its current mode whichever row is given.
void UpdateTabView(const ListTab& tab);

// The paging rules that end a move, and a click that finds its tab busy: the view from the
// tab's state, and the jump box emptied.
void RunPagingRules(const ListTab& tab);

// The tab's page is on show: its pictures were just written into the boxes. The state says so
// and the view follows.
void MarkPageShown(const ListTab& tab);
// The tab's last load could not show its page; the grid keeps what it showed.
void MarkLoadFailed(const ListTab& tab);
// Page 1 of a list the tab has just taken could not come: the boxes are blanked, so that the
// labels, which name that page, stand over none of another page's pictures.
void ShowMissingPage(const ListTab& tab);
