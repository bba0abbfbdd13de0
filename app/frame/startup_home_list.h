// The start-up work's search-tab steps: the tabs made ready, the home list's first site page
// with its page count, and its first eight pictures (through the search ring with quick find).
#pragma once

#include "app/endpoints.h"

void LoadHomeListAtStart(const Endpoints& endpoints);
