// Filling a list tab's eight picture boxes from a URL list. One routine serves the three
// tabs; what differs is the grid's controls (app/lists/grid_controls.h).
#pragma once

#include <cstdint>
#include <mutex>

#include "app/lists/grid_controls.h"
#include "app/lists/grid_turn.h"
#include "base/gbk_text.h"

// Shows items start..start+7 of urls (1-based) in the grid's boxes, for the action holding
// turn. When the list does not hold all eight, or start is below 1, no box changes. Otherwise
// the eight pictures are downloaded one after the other on the window thread (a failed one
// leaves its box blank), the bar steps 20, 30 ... 90 after each, and all eight boxes are
// written together after the last. Ends with the bar at 100 and then "完毕" in the status
// label. list_lock, when given, is held only around the reads of urls, never across a
// download or a write.
// False, having written nothing more, as soon as a download ends with the turn taken by
// another action (app/lists/grid_turn.h); true when the grid was filled and is idle again.
[[nodiscard]] bool FillGrid(const GridControls& grid, const TextArray& urls, int32_t start, const GridTurn& turn,
                            std::mutex* list_lock = nullptr);
