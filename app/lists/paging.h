// The first-page, previous-page and next-page buttons of the three list tabs, the paging-
// button rules that run after every move, and the quick-find switches. One body each; the
// tab comes from the clicked control and its paging table row. Window thread.
#pragma once

#include <functional>

#include "app/lists/paging_table.h"
#include "runtime/window_description.h"

// Clicked events of 搜索_首页, 套图_首页, 编辑_首页.
bool ShowFirstPage(const EventArgs& args);
// Clicked events of 搜索_上一页, 套图_上一页, 编辑_上一页. On page 1, and on page 0 before a
// first load, nothing moves (the button's busy round and the rules still run).
bool ShowPreviousPage(const EventArgs& args);
// Clicked events of 搜索_下一页, 套图_下一页, 编辑_下一页; on the search and image-set tabs
// with quick find on it shows the next eight pictures of the ring.
bool ShowNextPage(const EventArgs& args);
// Clicked events of 快速找图选择框 and 套图快速找图选择框, after the box changed.
bool ToggleQuickFind(const EventArgs& args);

// The row's quick-find flag is 1 (read under shared_state_lock); false on a row without one.
bool QuickFindOn(const ListTab& tab);

// The first page of a tab by its row (the handler's body; ToggleQuickFind uses it too).
void ShowFirstPageOf(const ListTab& tab);

// The paging-button rules: set the disabled state of the tab's paging buttons from its page
// number and page count, and empty its jump box. Callers set both numbers first.
void UpdatePagingButtons(const ListTab& tab);
void UpdateSearchPagingButtons();
void UpdateSetsPagingButtons();
void UpdateEditPagingButtons();

// Once a move's pictures are in: the tab's page number becomes to(the stored one), and the
// label follows. The stored number is read only now, as the move's requests let other clicks
// run meanwhile. Returns the tab's state as written.
ListTabState SetPageNumber(const ListTab& tab, const std::function<int32_t(int32_t)>& to);

// "p/n" into the tab's page label.
void WritePageLabel(const ListTab& tab, int32_t page, int32_t page_count);
