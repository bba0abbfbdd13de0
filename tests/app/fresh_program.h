// A fresh program for each test or cold start in one process: its endpoint variables naming
// the services of a local gallery (GalleryEnvironment), and its program-wide state back at the
// start values.
// Call from the window thread while no worker runs.
#pragma once

#include <cstdlib>
#include <mutex>

#include "app/program_entry.h"
#include "app/program_state.h"
#include "tests/support/gallery_environment.h"
#include "tests/web/gallery_fixture.h"

// Sets them in this process; the program reads them once, so before anything asks.
inline void PointProgramAtGallery(const GalleryServer& gallery) {
  for (const auto& [variable, value] : GalleryEnvironment(gallery)) setenv(variable.c_str(), value.c_str(), 1);
}

// Every program-wide variable back at its start value, the arrays made as InitGlobals does.
inline void ResetProgramState() {
  FreeGlobals();
  InitGlobals();
  std::lock_guard lock(shared_state_lock);
  settings_read = false;
  gif_cache_counter = 0;
  search_mode = SearchMode::kNotSet;
  search_tab = sets_tab = edit_tab = ListTabState();
  search_quick_find = false;
  sets_quick_find = false;
  sets_tab_loaded = FirstVisit::kNotYet;
  search_quick_find_chosen = sets_quick_find_chosen = false;
  favourite_dir_changed = false;
  edit_tab_loaded = FirstVisit::kNotYet;
  latest_version = 0.0;
  main_hidden_at_top = false;
}
