// What a list tab remembers between moves: the page of eight on show, the site page whose
// picture addresses are loaded, and how many pages the list has. Each tab's URL list is a
// variable of its own (app/program_state.h), since the search tab keeps two.
#pragma once

#include <algorithm>
#include <cstdint>

// Pictures on a full page of a list: what a list tab's grid shows at once.
inline constexpr int32_t kPicturesPerPage = 8;

// Where the page on show came from, which decides the moves that can follow it.
enum class PageSource : uint8_t {
  // The tab's URL list: every move, as the paging rules allow.
  kList,
  // The quick-find ring, reached by a next page from a list page (a search's results with
  // quick find on): the page number counts pages shown, not the list's site pages, so
  // previous and first cannot count back from it; a jump, which loads by number, can.
  kRing,
  // The quick-find ring, with quick find switched on for the tab (ticked, or on at its first
  // load): the tab moves only forward through the ring until quick find is switched off.
  kRingAlone,
};

// What the grid shows of the page the state names.
enum class PageView : uint8_t {
  // Not yet: the tab's first page, or page 1 of a list it has just taken, is still to come
  // (the grid and the labels still show what was there before).
  kNone,
  // Its pictures are in the boxes and the labels name it.
  kShown,
  // It could not come: the list it belongs to could not be read, the boxes are blank and the
  // labels name it.
  kMissing,
};

struct ListTabState {
  int32_t page = 0;        // page of eight on show, from 1; 0 before the first load
  int32_t site_page = 0;   // site page whose addresses the URL list holds
  int32_t page_count = 0;  // pages of eight in the list; 0 until the first load sets it
  // Pictures in the whole list when its last page may hold fewer than eight (a search's
  // results); 0 when every page holds eight.
  int32_t item_count = 0;
  PageSource source = PageSource::kList;
  // The page count was read from the gallery. False while a default stands in because the
  // list's first site page could not be read: the next load of that site page counts again.
  bool counted = true;
  PageView view = PageView::kNone;
  // The tab's last load could not show its page: a move that failed leaves the page before
  // it on show, a new list that failed leaves its page kMissing.
  bool load_failed = false;
};

// How many pictures page p of the list holds: eight, but on the last page of a list that
// knows its item count only the rest, and none past its end.
inline int32_t PicturesOnPage(const ListTabState& state, int32_t page) {
  if (state.item_count <= 0) return kPicturesPerPage;
  return std::clamp(state.item_count - kPicturesPerPage * (page - 1), 0, kPicturesPerPage);
}
