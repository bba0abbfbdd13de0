// Steps that the paging buttons and the page jump share: the busy check, the loading mark
// at the row's moment, and loading a site page into the tab's URL list.
#pragma once

#include <optional>

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"

// The tab's progress bar stands at 100.
bool TabIsIdle(const ListTab& tab);
// "载入中." and bar 10: these write only on rows whose mark comes at that moment.
void MarkLoadingBeforeRequest(const ListTab& tab);
void MarkLoadingAfterParse(const ListTab& tab);

// Requests the list page of a site page and cuts its picture addresses out: an empty list
// when the request fails or finds none. Nothing of the tab changes; nothing at all when
// another action took the turn meanwhile (app/lists/grid_turn.h).
std::optional<TextArray> FetchSitePage(const ListTab& tab, int32_t site_page, const GridTurn& turn);

// The tab's page number and, with a fetched list, its URL list and site page, replaced in one
// step under the row's lock (if any). Gives the tab's page count.
int32_t StoreShownPage(const ListTab& tab, std::optional<TextArray> fetched, int32_t site_page, int32_t page);
