// Filling a list tab's eight picture boxes from a URL list. One routine serves the three
// tabs; what differs is the grid's controls (app/lists/grid_controls.h).
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "app/lists/grid_controls.h"
#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"
#include "base/gbk_text.h"

// The pictures of one page of eight in grid order: fewer than eight where the list ends.
using PagePictures = std::vector<ByteArray>;

// Downloads items start..start+7 of urls (1-based; as many of them as the list holds) for the
// action holding turn: one after the other on the window thread, a failed one as an empty
// picture, each decoded ahead for its box while the next downloads, the bar stepping 20,
// 30 ... after each. Empty when the list holds no item from start (its page could not be read)
// or start is below 1. Nothing, having written nothing more, as soon as a download ends with
// the turn taken by another action (app/lists/grid_turn.h). list_lock, when given, is held
// only around the reads of urls, never across a download.
[[nodiscard]] std::optional<PagePictures> DownloadPage(const GridControls& grid, const TextArray& urls, int32_t start,
                                                       const GridTurn& turn, std::mutex* list_lock = nullptr);

// Writes a page's pictures into the tab's boxes, all together (a blank box after the list's
// last), so the grid never shows half of one page and half of another; then the page is on
// show and the labels and status follow the tab's state, which the caller has stored first.
void ShowPage(const ListTab& tab, PagePictures pictures);

// Page 1 of a list the tab has just taken (its state stored as not yet on show): downloaded
// and shown, or, when the list holds none of it, shown as missing. False when another action
// took the turn meanwhile.
[[nodiscard]] bool FillGrid(const ListTab& tab, const TextArray& urls, int32_t start, const GridTurn& turn);
