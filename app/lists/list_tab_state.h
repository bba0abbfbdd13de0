// What a list tab remembers between moves: the page of eight on show, the site page whose
// picture addresses are loaded, and how many pages the list has. Each tab's URL list is a
// variable of its own (app/program_state.h), since the search tab keeps two.
#pragma once

#include <algorithm>
#include <cstdint>

// Pictures on a full page of a list: what a list tab's grid shows at once.
inline constexpr int32_t kPicturesPerPage = 8;

struct ListTabState {
  int32_t page = 0;        // page of eight on show, from 1; 0 before the first load
  int32_t site_page = 0;   // site page whose addresses the URL list holds
  int32_t page_count = 0;  // pages of eight in the list; 0 until the first load sets it
  // Pictures in the whole list when its last page may hold fewer than eight (a search's
  // results); 0 when every page holds eight.
  int32_t item_count = 0;
};

// How many pictures page p of the list holds: eight, but on the last page of a list that
// knows its item count only the rest, and none past its end.
inline int32_t PicturesOnPage(const ListTabState& state, int32_t page) {
  if (state.item_count <= 0) return kPicturesPerPage;
  return std::clamp(state.item_count - kPicturesPerPage * (page - 1), 0, kPicturesPerPage);
}
