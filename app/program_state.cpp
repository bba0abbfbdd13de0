#include "app/program_state.h"

std::mutex shared_state_lock;
std::mutex sets_ring_lock;
std::mutex search_ring_lock;

GbkText favourite_dir;
GbkText stored_favourite_dir;
int32_t settings_read = 0;
int32_t gif_cache_counter = 0;
TextArray gif_cache_files;
ByteArray editor_loaded_picture;
int32_t favourite_dir_changed = 0;

int32_t search_mode = 0;
int32_t search_page = 0;
int32_t search_site_page = 0;
int32_t search_page_count = 0;
TextArray home_image_urls;
TextArray search_image_urls;
GbkText search_url_prefix;
GbkText search_keyword;
int32_t search_quick_find = 0;

int32_t sets_page = 0;
int32_t sets_site_page = 0;
int32_t sets_page_count = 0;
TextArray sets_image_urls;
int32_t sets_quick_find = 0;
int32_t sets_tab_loaded = 0;

int32_t edit_tab_page = 0;
int32_t edit_tab_site_page = 0;
int32_t edit_tab_page_count = 0;
TextArray edit_tab_image_urls;
int32_t edit_tab_loaded = 0;

PictureArray sets_ring;
int32_t sets_ring_capacity = 0;
int32_t sets_ring_count = 0;
int32_t sets_ring_read = 0;
int32_t sets_ring_write = 0;
int32_t sets_prefetch_running = 0;
int32_t sets_prefetch_site_page = 0;

PictureArray search_ring;
int32_t search_ring_capacity = 0;
int32_t search_ring_count = 0;
int32_t search_ring_read = 0;
int32_t search_ring_write = 0;
int32_t search_prefetch_running = 0;
int32_t search_prefetch_site_page = 0;
GbkText search_prefetch_url_prefix;

double latest_version = 0.0;
GbkText group_join_key;
GbkText update_share_id;
int32_t main_hidden_at_top = 0;
