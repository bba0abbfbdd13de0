// Moving pictures between the gallery, the quick-find rings and the tab's boxes: the
// prefetch workers, the start-if-low rule, the pre-fill of a first load and the fill of
// eight boxes.
#pragma once

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"
#include "base/gbk_text.h"

// Each operation takes a list tab's row with a ring (not the third list's).

// Empties the tab's ring for the list the tab shows now: the next worker begins after
// site_page, appends site pages to that list's URL (the search ring: the current mode's),
// and takes none past the list's last by the tab's page count. The capacity is set to 128,
// so a ring that no first load set up takes pictures too. Window thread.
void ResetRingFor(const ListTab& tab, int32_t site_page);

// Eight pops into the tab's boxes 1 to 8 in order; an empty pop clears its box. Each pop
// holds the lock for itself; the box is written after it is released. Window thread.
void FillBoxesFromRing(const ListTab& tab);

// Starts one worker when the ring holds no more than half its capacity and neither one of
// its workers nor a pre-fill runs. Window thread (the quick-find next page).
void StartPrefetchIfLow(const ListTab& tab);

// The pre-fill of a list's page 1, for the action holding turn, whose state the caller has
// stored as not yet on show: downloads the listed pictures into the ring on the window
// thread until it is full, the bar showing how far, and shows the first eight once they are
// held (all there are, with a shorter list; none: the page is shown as missing). Starts no
// worker: callers start one after. False, having pushed and written nothing more, as soon as
// a download ends with the turn taken by another action.
[[nodiscard]] bool PrefillRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn);

// Starts a worker thread (ThreadStart) for the ring: at most two passes, each taking the next
// site page of the ring's list while the ring is no more than half full and the list has one,
// downloading its pictures in list order while there is room. A site page the gallery does
// not answer is not used up: the worker ends there, and the next one asks for it again. From
// site page 1 it reads the list's page count (TakeCountReadByRing). Nothing waits for it; a
// reset or the end routine makes its remaining pictures drop. False when no thread was
// started.
bool StartRingPrefetch(const ListTab& tab);

// A tab whose count a default stood in for takes the count a worker has since read from site
// page 1 of the ring's list, and the ring's last site page follows it. Window thread.
void TakeCountReadByRing(const ListTab& tab);

// A first load's page with quick find on the tab, for the action holding turn: the tab pages
// through the ring alone (PageSource::kRingAlone), so the next-page button acts; the ring is
// reset for the tab's list and pre-filled from its page 1, and a worker fetches on. A list
// that could not be read shows its page as missing, and the worker begins with site page 1,
// asking for it until it comes. False, having done nothing, with quick find off: the caller
// shows the page in the grid.
bool ShowFirstPageThroughRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn);
