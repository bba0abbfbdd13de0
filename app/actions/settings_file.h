// The settings file "QX_scdz.ini" in the program's folder: the favourites folder and the two
// quick-find switches, kept from one run to the next. The start-up work reads it; the close
// of MainWindow writes it.
#pragma once

#include "base/gbk_text.h"
#include "runtime/window_description.h"

namespace settings_file {

// "QX_scdz.ini", the file's name in the program's folder.
GbkText FileName();
// The program's folder + "/" + FileName().
GbkText Path();
// The program's folder + "/我的收藏": the favourites folder when none is stored.
GbkText DefaultFavouritesFolder();

struct Values {
  GbkText favourite_folder;
  bool search_quick_find = false;
  bool sets_quick_find = false;
};

// The file's whole content: [收藏] 地址, [快速找图] 值, [套图快速找图] 值 in that order, each a
// section line followed by its key's line, "真" or "假" for the switches, GBK, CR LF after
// every line, no byte-order mark.
ByteArray Text(const Values& values);

// What the file at path holds: [收藏] 地址, or folder_when_missing when the file or the key is
// missing; a switch is on when its value is exactly "真".
Values Read(const GbkText& path, const GbkText& folder_when_missing);

// Replaces the file at path with Text(values) in one step, so the old or the new file is
// always complete. False when it could not be written; errno then tells why.
bool Write(const GbkText& path, const Values& values);

}  // namespace settings_file

// Handler of MainWindow's will-be-destroyed event: stores the settings and deletes the
// temporary GIF files that this run wrote. When the start-up work has not read the settings
// file (an early close, or after an accepted update offer), the stored values stay, except
// what the user changed in this run.
bool SaveSettingsAndCleanUp(const EventArgs& args);
