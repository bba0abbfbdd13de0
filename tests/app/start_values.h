// The program-wide state (app/program_state.h) back at its start values, for a fixture that
// begins a fresh program or puts back what its cases changed: what InitGlobals makes and the
// rest as a process begins. Call from the window thread while no worker runs.
#pragma once

#include <mutex>

#include "app/program_entry.h"
#include "app/program_state.h"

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
