/*
 * Works out what a list tab shows from its stored state and from the loading progress of the
 * action under way, then writes it: the paging controls, the status caption and bar, the page
 * label and the count label. The marking functions first change the state through ChangeTabState
 * and then call UpdateTabView, so the view is always rebuilt from the state and never patched.
 * RunPagingRules does the same and also empties the jump box. The search tab's row is swapped for
 * its current mode's row before anything is read.
 */
#include "app/lists/tab_view.h"

#include "app/lists/grid_controls.h"
#include "app/lists/grid_turn.h"
#include "app/lists/paging_controls.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/properties.h"

namespace {

// The row that speaks for the tab now: the search tab's by its current mode.
const ListTab& CurrentRow(const ListTab& tab) { return tab.grid == &kSearchGrid ? CurrentSearchTab() : tab; }

// When TabStatusFor gives nothing, neither the bar nor the caption is touched, so the window's
// start captions stand until the tab's first load.
void WriteStatus(const ListTab& tab, const ListTabState& state) {
  const std::optional<TabStatus> status = TabStatusFor(state, GridTurn::LoadingProgress(*tab.grid));
  if (!status) return;
  SetProgress(tab.grid->progress_bar, status->bar);
  SetCaption(tab.grid->status_label, status->caption);
}

}  // namespace

// The checks run in order, so loading beats failure and failure beats a page on show. A shown page
// whose later reload failed (view kShown, load_failed true) reads 载入失败, not 完毕.
std::optional<TabStatus> TabStatusFor(const ListTabState& state, std::optional<int32_t> loading) {
  if (loading) return TabStatus{"载入中."_gbk, *loading};
  if (state.load_failed) return TabStatus{"载入失败"_gbk, 100};
  if (state.view == PageView::kShown) return TabStatus{"完毕"_gbk, 100};
  return std::nullopt;
}

// This uses the row as given and does not swap in the search tab's current mode, unlike
// UpdateTabView.
void UpdateTabStatus(const ListTab& tab) { WriteStatus(tab, ReadTabState(tab)); }

void UpdateTabView(const ListTab& given) {
  const ListTab& tab = CurrentRow(given);
  const ListTabState state = ReadTabState(tab);
  UpdatePagingControls(tab);
  WriteStatus(tab, state);
  // Before the first page the labels keep their start captions. A missing page still gets them, so
  // they name the page that failed.
  if (state.view == PageView::kNone) return;
  SetCaption(tab.page_label, ValueToText(state.page) + GbkText("/") + ValueToText(state.page_count));
  // Rows without a count label leave count_caption null.
  if (tab.count_caption != nullptr) SetCaption(tab.count_label, tab.count_caption(state));
}

void RunPagingRules(const ListTab& tab) {
  UpdateTabView(tab);
  // This runs after the view is rebuilt, so the box is empty whatever the state shows.
  PropertyWrite(MainWindow, tab.jump_box, Property::kText, GbkText());
}

void MarkPageShown(const ListTab& tab) {
  ChangeTabState(tab, [](ListTabState& state) {
    state.view = PageView::kShown;
    // Cleared so that a page shown after a failed load reads 完毕 rather than 载入失败.
    state.load_failed = false;
  });
  UpdateTabView(tab);
}

void MarkLoadFailed(const ListTab& tab) {
  ChangeTabState(tab, [](ListTabState& state) { state.load_failed = true; });
  UpdateTabView(tab);
}

void ShowMissingPage(const ListTab& tab) {
  // Every box of the grid is blanked before the state is marked missing.
  for (ControlId box : tab.grid->boxes) PropertyWrite(MainWindow, box, Property::kPicture, ByteArray());
  ChangeTabState(tab, [](ListTabState& state) {
    state.view = PageView::kMissing;
    state.load_failed = true;
  });
  UpdateTabView(tab);
}
