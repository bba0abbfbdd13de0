// Steps that the paging buttons and the page jump share: the busy check, the loading mark
// at the row's moment, and loading a site page into the tab's URL list.
#pragma once

#include <optional>

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"

// No action under way on the tab has marked its load (app/lists/grid_turn.h).
bool TabIsIdle(const ListTab& tab);
// The tab's load marked for the action holding turn: these mark only on rows whose mark
// comes at that moment (before the list request, or, on the image sets, once the list page
// has been fetched and parsed).
void MarkLoadingBeforeRequest(const ListTab& tab, const GridTurn& turn);
void MarkLoadingAfterParse(const ListTab& tab, const GridTurn& turn);

// A list page from the gallery: nothing when the request got no answer or an error status
// (the gallery could not give the page, so asking again may get it), the page otherwise, with
// or without pictures.
std::optional<GbkText> RequestListPage(const GbkText& url);

// A list page as a move loads it: whether the gallery gave it, its picture addresses, and the
// list's page count when the page gives it anew (site page 1 of a list whose count was a
// default standing in).
struct SitePage {
  bool answered = false;
  TextArray urls;
  std::optional<int32_t> page_count;
};

// Requests the list page of a site page and cuts its picture addresses out: an empty list
// when the request fails (not answered) or the page holds none. Nothing of the tab changes;
// nothing at all when another action took the turn meanwhile (app/lists/grid_turn.h).
std::optional<SitePage> FetchSitePage(const ListTab& tab, int32_t site_page, const GridTurn& turn);

// The page a move shows, stored once its pictures are in: the tab's page number (a page from
// the list) and, with a fetched list, its URL list, site page and any page count it gave,
// replaced in one step under the row's lock (if any).
void StoreMovedPage(const ListTab& tab, std::optional<SitePage> fetched, int32_t site_page, int32_t page);
