#include "app/actions/favourites_folder.h"

#include <mutex>

#include "app/actions/favourites_files.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"

namespace {

// The settings file keeps one line per key.
bool HoldsLineBreak(const GbkText& folder) { return folder.View().find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

bool ChangeFavouritesFolder(const EventArgs&) {
  // The user picks a folder.
  bool name_lost = false;
  const GbkText folder = FolderBrowse("请选择收藏目录"_gbk, &name_lost);
  if (name_lost || HoldsLineBreak(folder)) {
    MessageBoxShow(MainWindow, "这个目录的名称含有无法保存的字符，请选择其他目录。"_gbk);
    return true;
  }
  // Cancelled: nothing changes.
  if (folder.IsEmpty()) return true;
  // Shown at once.
  SetCaption(收藏_目录编辑框, folder);
  // Used from the next save on, and stored at close.
  {
    std::lock_guard lock(shared_state_lock);
    favourite_dir = folder;
    favourite_dir_changed = true;
  }
  return true;
}

bool OpenFavouritesFolder(const EventArgs&) {
  ShellVerbExecute("explore", FavouritesFolderInUse());
  return true;
}
