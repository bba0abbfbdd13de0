#include "app/frame/startup_settings.h"

#include <mutex>

#include "app/actions/favourites_files.h"
#include "app/actions/settings_file.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/properties.h"
#include "runtime/services/files.h"
#include "runtime/services/run_directory.h"

namespace {

// A write that died with its process (a crash, power lost) leaves its temporary file beside
// the settings file or the pictures; one untouched this long is no write of a running program.
constexpr int kLeftoverAgeSeconds = 60;

bool IsSettingsFileName(const GbkText& name) { return name == settings_file::FileName(); }

}  // namespace

StoredSettings ReadStoredSettings(const GbkText& path) {
  StoredSettings settings;
  if (!FileExists(path)) {
    settings.folder = settings_file::DefaultFavouritesFolder();
    return settings;
  }
  const settings_file::Values stored = settings_file::Read(path, GbkText());
  settings.file_found = true;
  settings.folder = stored.favourite_folder;
  settings.search_quick_find = stored.search_quick_find;
  settings.sets_quick_find = stored.sets_quick_find;
  return settings;
}

void ApplyStoredSettings() {
  RemoveLeftoverWrites(RunDirectory(), IsSettingsFileName, kLeftoverAgeSeconds);
  const StoredSettings settings = ReadStoredSettings(settings_file::Path());
  // What the user set in this run before the file could be read stands: the folder chosen in
  // the favourites tab, a quick-find box ticked or unticked.
  bool search_switch_set = false;
  bool sets_switch_set = false;
  {
    std::lock_guard lock(shared_state_lock);
    if (!favourite_dir_changed) favourite_dir = settings.folder;
    stored_favourite_dir = settings.folder;
    search_switch_set = !search_quick_find_chosen;
    if (search_switch_set) search_quick_find = settings.search_quick_find;
    sets_switch_set = settings.file_found && !sets_quick_find_chosen;
    if (sets_switch_set) sets_quick_find = settings.sets_quick_find;
    settings_read = true;
  }
  if (search_switch_set) {
    PropertyWrite(MainWindow, 快速找图选择框, Property::kChecked, settings.search_quick_find ? 1 : 0);
  }
  if (sets_switch_set) {
    PropertyWrite(MainWindow, 套图快速找图选择框, Property::kChecked, settings.sets_quick_find ? 1 : 0);
  }
}

void SettleFavouritesFolder() {
  GbkText wanted;
  {
    std::lock_guard lock(shared_state_lock);
    wanted = favourite_dir;
  }
  // DirectoryCreate is true only for a folder that exists afterwards, so a file of that name
  // does not pass for the folder.
  if (!DirectoryCreate(wanted)) {
    const GbkText fallback = settings_file::DefaultFavouritesFolder();
    DirectoryCreate(fallback);
    std::lock_guard lock(shared_state_lock);
    // A folder the user chose meanwhile stays; the default only stands in for the stored one.
    if (favourite_dir == wanted) favourite_dir = fallback;
    if (stored_favourite_dir.IsEmpty()) stored_favourite_dir = fallback;
  }
  GbkText in_use;
  {
    std::lock_guard lock(shared_state_lock);
    in_use = favourite_dir;
  }
  RemoveLeftoverWrites(in_use, IsPictureFileName, kLeftoverAgeSeconds);
  SetCaption(收藏_目录编辑框, in_use);
}
