// What a list tab remembers between moves: the page of eight on show, the site page whose
// picture addresses are loaded, and how many pages the list has. Each tab's URL list is a
// variable of its own (app/program_state.h), since the search tab keeps two.
#pragma once

#include <cstdint>

struct ListTabState {
  int32_t page = 0;        // page of eight on show, from 1; 0 before the first load
  int32_t site_page = 0;   // site page whose addresses the URL list holds
  int32_t page_count = 0;  // pages of eight in the list; 0 until the first load sets it
};
