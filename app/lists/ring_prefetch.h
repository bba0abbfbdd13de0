// Moving pictures between the gallery, the quick-find rings and the tab's boxes: the fills of
// a ring (a first page's pre-fill and the prefetch workers), the start-if-low rule and the
// fill of eight boxes.
//
// Quick find is background work. Only a page of eight that the tab is about to show is
// downloaded on the window thread, by the action that holds the tab; the rest of its list and
// the site pages after it fill the ring on a worker while the tab is free. A ring has one fill
// at a time, so its pictures come in the order of its list: a reset ends the fill under way
// (its pushes drop from then on and it takes no further site page), and a new one begins only
// once none of the ring's generation is under way.
#pragma once

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"
#include "base/gbk_text.h"

// Each operation takes a list tab's row with a ring (not the third list's).

// Empties the tab's ring for the list the tab shows now: the next worker begins after
// site_page, appends site pages to that list's URL (the search ring: the current mode's),
// and takes none past the list's last by the tab's page count. The capacity is set to 128,
// so a ring that no first load set up takes pictures too. Ends the fill under way. Window
// thread.
void ResetRingFor(const ListTab& tab, int32_t site_page);

// Eight pops into the tab's boxes 1 to 8 in order; an empty pop clears its box. Each pop
// holds the lock for itself; the box is written after it is released. Window thread.
void FillBoxesFromRing(const ListTab& tab);

// Starts a worker when the ring holds no more than half its capacity and no fill of it is
// under way. Window thread (the quick-find next page).
void StartPrefetchIfLow(const ListTab& tab);

// The pre-fill of a list's page 1 (urls: the list's site page 1, for which the caller has just
// reset the ring), for the action holding turn, whose state the caller has stored as not yet
// on show: its first eight are downloaded on the window thread, the bar showing how far, and
// shown (all there are, with a shorter list; none: the page is shown as missing). Then the
// rest of the list goes on into the ring on a worker, which fetches the following site pages
// after it. False, having started nothing, as soon as a download ends with the turn taken by
// another action.
[[nodiscard]] bool PrefillRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn);

// Starts a worker thread (ThreadStart) that fills the ring, unless a fill of it is under way:
// at most two passes, each taking the next site page of the ring's list while the ring is no
// more than half full and the list has one, downloading its pictures in list order while
// there is room. A site page the gallery does not answer is not used up: the worker ends
// there, and the next one asks for it again. From site page 1 it reads the list's page count
// (TakeCountReadByRing). Nothing waits for it; a reset or the end routine makes its remaining
// pictures drop and ends it. False when no worker was started.
bool StartRingPrefetch(const ListTab& tab);

// A tab whose count a default stood in for takes the count a worker has since read from site
// page 1 of the ring's list, and the ring's last site page follows it. Window thread.
void TakeCountReadByRing(const ListTab& tab);

// A first load's page with quick find on the tab, for the action holding turn: the tab pages
// through the ring alone (PageSource::kRingAlone), so the next-page button acts once the first
// eight are on show; the ring is reset for the tab's list and pre-filled from its page 1, and
// a worker fetches on. A list that could not be read shows its page as missing, and the
// worker begins with site page 1, asking for it until it comes. False, having done nothing,
// with quick find off: the caller shows the page in the grid.
bool ShowFirstPageThroughRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn);

// A page of the tab's list has just been shown with quick find on (a jump, or a move from
// such a page): the ring starts again after it, so the next page is the one after the page
// shown. The rest of the loaded site page goes into the ring first, then the site pages after
// it. Nothing with quick find off. Window thread.
void FollowShownPageWithRing(const ListTab& tab);
