// The start-up work's search-tab steps: the tabs made ready, the home list's first site page
// with its page count, and its first eight pictures (through the search ring with quick find).
// Called on the start-up worker; the steps run on the window thread, as the first turn of the
// search tab (app/lists/grid_turn.h), while the worker waits.
#pragma once

#include "app/endpoints.h"

void LoadHomeListAtStart(const Endpoints& endpoints);
