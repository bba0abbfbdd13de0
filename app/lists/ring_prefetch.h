// Moving pictures between the gallery, the quick-find rings and the tab's boxes: the
// prefetch workers, the start-if-low rule, the pre-fill of a first load and the fill of
// eight boxes.
#pragma once

#include "app/lists/grid_turn.h"
#include "app/lists/picture_ring.h"
#include "base/gbk_text.h"

// Eight pops into the tab's boxes 1 to 8 in order; an empty pop clears its box. Each pop
// holds the lock for itself; the box is written after it is released. Window thread.
void FillSetsBoxesFromRing();
void FillSearchBoxesFromRing();

// Starts one worker when the ring holds no more than half its capacity and neither one of
// its workers nor a pre-fill runs. Window thread (the quick-find next page).
void StartSetsPrefetchIfLow();
void StartSearchPrefetchIfLow();

// A first load's pre-fill, for the action holding turn: downloads the listed pictures into
// the ring on the window thread until it is full, and fills the eight boxes once eight are
// held. Starts no worker: callers start one after. False, having pushed and written nothing
// more, as soon as a download ends with the turn taken by another action.
[[nodiscard]] bool PrefillSetsRing(const TextArray& urls, const GridTurn& turn);
[[nodiscard]] bool PrefillSearchRing(const TextArray& urls, const GridTurn& turn);

// Worker threads (ThreadStart): at most two passes, each taking the next site page of the
// ring's list while the ring is no more than half full, downloading its pictures in list
// order while there is room. Nothing waits for them; a reset or the end routine makes their
// remaining pictures drop.
void SetsPrefetchThreadEntry();
void SearchPrefetchThreadEntry();
