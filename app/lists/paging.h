// The first-page, previous-page and next-page buttons of the three list tabs, and the
// quick-find switches. One body each; the tab comes from the clicked control and its paging
// table row. Window thread; every move follows the one-action-at-a-time rule of
// app/lists/grid_turn.h, and the paging controls follow the tab's state
// (app/lists/paging_controls.h).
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
// with quick find on it shows the next eight pictures of the ring.
bool ShowNextPage(const EventArgs& args);
// Clicked events of 快速找图选择框 and 套图快速找图选择框, after the box changed. Before the
// tab's first load has counted its pages the switch is only recorded: that load follows it.
// Ticked while the tab's first page had not come yet (nothing on show), the first eight of
// site page 1 come through the ring as page 1, as at a first load with quick find on.
bool ToggleQuickFind(const EventArgs& args);

// The row's quick-find flag is 1 (read under shared_state_lock); false on a row without one.
bool QuickFindOn(const ListTab& tab);

// The first page of a tab by its row (the handler's body; ToggleQuickFind uses it too).
void ShowFirstPageOf(const ListTab& tab);

// Shows page `page` of the tab: items start..start+7 of site page `site_page`, whose list page
// is requested first when `request` is set, or when the tab's list is empty (its site page
// could not be read: the gallery may answer now); the loaded list serves otherwise. The tab's
// URL list, site page and page number and the page label change together, once the page is
// shown; a count that a default stood in for follows site page 1 when it comes. False, having
// changed nothing more, when another action took the tab meanwhile.
[[nodiscard]] bool MoveToPage(const ListTab& tab, const GridTurn& turn, int32_t page, int32_t site_page,
                              int32_t start, bool request);

// "p/n" into the tab's page label.
void WritePageLabel(const ListTab& tab, int32_t page, int32_t page_count);
// "共找到<eight a page>张图片" into the search tab's count label, for the home list's pages.
void WriteHomeListCount(int32_t page_count);
