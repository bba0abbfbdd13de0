/*
 * Defines the program-wide variables, with the starting values that hold before the start-up work
 * and InitGlobals run. Each variable keeps the lock its declaration names. The arrays start
 * default-constructed until InitGlobals assigns them.
 */
#include "app/program_state.h"

std::mutex shared_state_lock;

GbkText favourite_dir;
GbkText stored_favourite_dir;
bool settings_read = false;
int32_t gif_cache_counter = 0;
TextArray gif_cache_files;
ByteArray editor_loaded_picture;
bool favourite_dir_changed = false;

// Stays kNotSet until the start-up work picks a mode.
SearchMode search_mode = SearchMode::kNotSet;
ListTabState search_tab;
TextArray home_image_urls;
TextArray search_image_urls;
GbkText search_url_prefix;
bool search_quick_find = false;
bool search_quick_find_chosen = false;

ListTabState sets_tab;
TextArray sets_image_urls;
bool sets_quick_find = false;
bool sets_quick_find_chosen = false;
// Stays kNotYet until the start-up work makes the tabs ready.
FirstVisit sets_tab_loaded = FirstVisit::kNotYet;

ListTabState edit_tab;
TextArray edit_tab_image_urls;
FirstVisit edit_tab_loaded = FirstVisit::kNotYet;

double latest_version = 0.0;
GbkText group_join_key;
GbkText update_share_id;
bool main_hidden_at_top = false;
