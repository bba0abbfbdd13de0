// Moving pictures between the gallery, the quick-find rings and the tab's boxes: the
// prefetch workers, the start-if-low rule, the pre-fill of a first load and the fill of
// eight boxes.
#pragma once

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"
#include "base/gbk_text.h"

// Each operation takes a list tab's row with a ring (not the third list's).

// Eight pops into the tab's boxes 1 to 8 in order; an empty pop clears its box. Each pop
// holds the lock for itself; the box is written after it is released. Window thread.
void FillBoxesFromRing(const ListTab& tab);

// Starts one worker when the ring holds no more than half its capacity and neither one of
// its workers nor a pre-fill runs. Window thread (the quick-find next page).
void StartPrefetchIfLow(const ListTab& tab);

// A first load's pre-fill, for the action holding turn: downloads the listed pictures into
// the ring on the window thread until it is full, and fills the eight boxes once eight are
// held. Starts no worker: callers start one after. False, having pushed and written nothing
// more, as soon as a download ends with the turn taken by another action.
[[nodiscard]] bool PrefillRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn);

// Starts a worker thread (ThreadStart) for the ring: at most two passes, each taking the next
// site page of the ring's list while the ring is no more than half full, downloading its
// pictures in list order while there is room. Nothing waits for it; a reset or the end
// routine makes its remaining pictures drop. False when no thread was started.
bool StartRingPrefetch(const ListTab& tab);

// A first load's page with quick find on the tab: the tab pages through the ring alone
// (PageSource::kRingAlone), so the next-page button acts, the ring is pre-filled from the list
// and a worker fetches on; a list that could not be read ends the loading as failed (the
// worker may still get its next pages). False, having done nothing, with quick find off: the
// caller shows the page in the grid.
bool ShowFirstPageThroughRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn);
