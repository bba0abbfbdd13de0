// Steps that the paging buttons and the page jump share: the busy check, the loading mark
// at the row's moment, and loading a site page into the tab's URL list.
#pragma once

#include "app/lists/paging_table.h"

// The tab's progress bar stands at 100.
bool TabIsIdle(const ListTab& tab);
// "载入中." and bar 10: these write only on rows whose mark comes at that moment.
void MarkLoadingBeforeRequest(const ListTab& tab);
void MarkLoadingAfterParse(const ListTab& tab);
// Empties the URL list, stores the site page, requests its list page and cuts its picture
// addresses into the list (left empty when the request fails or finds none). Neither lock
// is held across the request or the parse.
void LoadSitePage(const ListTab& tab, int32_t site_page);
