// Filling a list tab's eight picture boxes from a URL list. One routine serves the three
// tabs; what differs is the grid's controls (app/lists/grid_controls.h).
#pragma once

#include <cstdint>
#include <mutex>

#include "app/lists/grid_controls.h"
#include "app/lists/grid_turn.h"
#include "base/gbk_text.h"

// Shows items start..start+7 of urls (1-based) in the grid's boxes, for the action holding
// turn. The pictures are downloaded one after the other on the window thread (a failed one
// leaves its box blank), the bar steps 20, 30 ... after each, and the boxes are written
// together after the last: a list that ends before start+7 (the last page of a search) shows
// what it holds and blank boxes after it. Ends with the bar at 100 and then "完毕" in the
// status label; when the list holds no item from start (its page could not be read), or start
// is below 1, no box changes and the status says "载入失败". list_lock, when given, is held
// only around the reads of urls, never across a download or a write.
// False, having written nothing more, as soon as a download ends with the turn taken by
// another action (app/lists/grid_turn.h); true when the grid was filled and is idle again.
[[nodiscard]] bool FillGrid(const GridControls& grid, const TextArray& urls, int32_t start, const GridTurn& turn,
                            std::mutex* list_lock = nullptr);

// No box of the grid holds a picture: the tab has shown no page yet.
bool GridShowsNothing(const GridControls& grid);
