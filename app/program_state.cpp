#include "app/program_state.h"

std::mutex shared_state_lock;

GbkText favourite_dir;
GbkText stored_favourite_dir;
int32_t settings_read = 0;
int32_t gif_cache_counter = 0;
TextArray gif_cache_files;
ByteArray editor_loaded_picture;
int32_t favourite_dir_changed = 0;

int32_t search_mode = 0;
ListTabState search_tab;
TextArray home_image_urls;
TextArray search_image_urls;
GbkText search_url_prefix;
GbkText search_keyword;
int32_t search_quick_find = 0;
bool search_quick_find_chosen = false;

ListTabState sets_tab;
TextArray sets_image_urls;
int32_t sets_quick_find = 0;
bool sets_quick_find_chosen = false;
int32_t sets_tab_loaded = 0;

ListTabState edit_tab;
TextArray edit_tab_image_urls;
int32_t edit_tab_loaded = 0;

double latest_version = 0.0;
GbkText group_join_key;
GbkText update_share_id;
int32_t main_hidden_at_top = 0;
