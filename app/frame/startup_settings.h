// The settings file as the start-up work reads it, and the favourites folder it settles on.
#pragma once

#include "base/gbk_text.h"

// What the settings file holds for the start-up work.
struct StoredSettings {
  bool file_found = false;
  GbkText folder;                 // [收藏] 地址; the default folder when there is no file
  bool search_quick_find = false;  // [快速找图] 值 is exactly "真"
  bool sets_quick_find = false;    // [套图快速找图] 值 is exactly "真"
};
StoredSettings ReadStoredSettings(const GbkText& path);

// Removes the temporary files that writes of the settings file left when their run died,
// then reads the settings file into favourite_dir, stored_favourite_dir and the two quick-find
// switches in one step under shared_state_lock, sets settings_read, then ticks the check boxes.
// Without a file the image-set switch and its box are left as they are.
void ApplyStoredSettings();

// Makes sure the favourites folder exists as a folder (creating it when missing); a folder that
// cannot be had, or a file of that name, gives way to the default folder for this run while
// stored_favourite_dir keeps the user's. Removes the temporary files that picture writes left
// there when their run died. Shows the folder in use in 收藏_目录编辑框.
void SettleFavouritesFolder();
