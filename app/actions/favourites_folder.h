// The favourites tab's two buttons: choosing another favourites folder and opening the folder
// in the user's file manager. Window thread.
#pragma once

#include "runtime/window_description.h"

// The folder browser "请选择收藏目录"; the chosen folder is shown in 收藏_目录编辑框 and used
// from the next save on, and stored at close. Cancelling changes nothing. A folder whose name
// GBK cannot hold, or that holds a line break, cannot be stored: a message box says so and
// the current folder stays.
bool ChangeFavouritesFolder(const EventArgs& args);

// Opens the favourites folder (FavouritesFolderInUse, so made again when it was removed) through
// the desktop services; nothing is shown when it cannot.
bool OpenFavouritesFolder(const EventArgs& args);
