// The first-page, previous-page and next-page buttons of the three list tabs, and the
// quick-find switches. One body each; the tab comes from the clicked control and its paging
// table row. Window thread; every move follows the one-action-at-a-time rule of
// app/lists/grid_turn.h, and what the tab says about itself follows its state
// (app/lists/tab_view.h).
#pragma once

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"
#include "runtime/window_description.h"

// Clicked events of 搜索_首页, 套图_首页, 编辑_首页.
bool ShowFirstPage(const EventArgs& args);
// Clicked events of 搜索_上一页, 套图_上一页, 编辑_上一页. On page 1, and on page 0 before a
// first load, nothing moves (the paging rules still run).
bool ShowPreviousPage(const EventArgs& args);
// Clicked events of 搜索_下一页, 套图_下一页, 编辑_下一页; on the search and image-set tabs
// with quick find on it shows the next eight pictures of the ring. A list move (first,
// previous, next with quick find off) starts only from a page of the list: never from a page
// of the ring.
bool ShowNextPage(const EventArgs& args);
// Clicked events of 快速找图选择框 and 套图快速找图选择框, after the box changed. Before the
// tab's first load has counted its pages the switch is only recorded: that load follows it.
// Ticked while the tab's page was still to come (a first load superseded before its pictures
// came) or could not come, the first eight of site page 1 come through the ring as page 1, as
// at a first load with quick find on. Unticked, site page 1 is loaded as page 1, the paging
// held until it comes: the labels change with its pictures.
bool ToggleQuickFind(const EventArgs& args);

// The row's quick-find flag is 1 (read under shared_state_lock); false on a row without one.
bool QuickFindOn(const ListTab& tab);

// What a move does when its list page could not be read (no answer, or an error status).
enum class IfNothingComes : uint8_t {
  // The tab stays on the page it shows, and says its load failed: the next move asks again.
  kStay,
  // The tab takes the page all the same, shown as missing (page 1 of a list it takes anew).
  kShowMissing,
};

// Shows page `page` of the tab: items start..start+7 of site page `site_page`, whose list page
// is requested first when `request` is set, or when the tab's list is empty (its site page
// could not be read: the gallery may answer now); the loaded list serves otherwise. The tab's
// URL list, site page and page number change once the page's pictures are in, and the boxes,
// labels and status follow together; a page the list holds no picture for is shown blank,
// done. A count that a default stood in for follows site page 1 when it comes. With quick find
// on, the ring starts again after the page shown. False, having changed nothing more, when
// another action took the tab meanwhile.
[[nodiscard]] bool MoveToPage(const ListTab& tab, const GridTurn& turn, int32_t page, int32_t site_page,
                              int32_t start, bool request, IfNothingComes if_nothing = IfNothingComes::kStay);
