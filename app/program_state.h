// The state that the event handlers of the gallery application share. There is no object
// model: handlers are free functions and what they share lives here, each variable with
// the lock under which every thread touches it. "Window thread" means only the window
// thread touches it, so it needs no lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "app/lists/list_tab_state.h"
#include "app/lists/picture_ring.h"
#include "base/gbk_text.h"

// Held only around reads and writes of its variables, never while window messages may run
// on the holding thread, never across a request, a property write or a thread start, and
// never together with another of these locks. The two rings carry their own locks
// (sets_ring.lock, search_ring.lock: app/lists/picture_ring.h).
extern std::mutex shared_state_lock;

// Which list the search tab shows; none before the start-up work sets it.
enum class SearchMode : uint8_t { kNotSet, kHomeList, kKeywordResults };

// A list tab's first visit: not yet allowed (the start-up work has not made the tabs ready),
// allowed (the next press on its tab button loads it), or taken (its first load has begun).
enum class FirstVisit : uint8_t { kNotYet, kAllowed, kTaken };

// Favourites folder, temporary files and editor.
extern GbkText favourite_dir;             // shared_state_lock; the folder in use this run
// The folder the settings file names, written back at close. It differs from favourite_dir
// when the stored folder was missing at start and the default stands in for this run only.
extern GbkText stored_favourite_dir;      // shared_state_lock
// Once the start-up work has read the settings file: a close before that (or after an
// accepted update offer) must not replace the stored folder and switches with empty ones.
extern bool settings_read;                // shared_state_lock
extern int32_t gif_cache_counter;         // window thread
extern TextArray gif_cache_files;         // window thread
extern ByteArray editor_loaded_picture;   // window thread
// Once the user chose a favourites folder in this run: the start-up work's reading of the
// settings file leaves it in use, and it is stored at close even when that reading never came.
extern bool favourite_dir_changed;        // shared_state_lock

// Search tab: the home list and the keyword results.
extern SearchMode search_mode;            // shared_state_lock
extern ListTabState search_tab;           // shared_state_lock; one for both modes
extern TextArray home_image_urls;         // shared_state_lock
extern TextArray search_image_urls;       // shared_state_lock
extern GbkText search_url_prefix;         // window thread
extern bool search_quick_find;            // shared_state_lock; the quick-find switch
// The user switched quick find in this run: as for the favourites folder, the start-up work's
// reading of the settings file leaves the switch as the user set it.
extern bool search_quick_find_chosen;     // shared_state_lock

// Image-set tab.
extern ListTabState sets_tab;             // window thread
extern TextArray sets_image_urls;         // window thread
extern bool sets_quick_find;              // shared_state_lock; the quick-find switch
extern bool sets_quick_find_chosen;       // shared_state_lock
extern FirstVisit sets_tab_loaded;        // shared_state_lock

// Third list.
extern ListTabState edit_tab;             // window thread
extern TextArray edit_tab_image_urls;     // window thread
extern FirstVisit edit_tab_loaded;        // shared_state_lock

// The quick-find rings, sets_ring and search_ring (PictureRing, app/lists/picture_ring.h):
// every field under the ring's own lock.

// Start-up values and window chrome.
extern double latest_version;             // shared_state_lock
extern GbkText group_join_key;            // shared_state_lock
extern GbkText update_share_id;           // the thread that runs NewVersionWindow
// MainWindow is slid up behind the top edge of the screen, and the dock strip stands there.
extern bool main_hidden_at_top;           // window thread
