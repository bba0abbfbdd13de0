// The actions on the 24 picture boxes of the three list tabs of MainWindow. One handler per
// action serves every box it is bound to; the box is the event's control. Window thread.
//
//   boxes                      left press            right press
//   ss_图片框1..8, tt_图片框1..8  CopyBoxToClipboard    SaveBoxToFavourites
//   sc_图片框1..8               SendBoxToEditor       SaveBoxToFavourites
//
// A box whose bytes are empty or do not decode as a picture (an error page from the gallery)
// holds no picture: the action shows "无图片" and changes nothing else.
#pragma once

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// A GIF goes onto the clipboard through a temporary file in the favourites folder; any other
// picture as a still image. Balloon "已复制本图片", or "复制失败" when it did not work.
bool CopyBoxToClipboard(const EventArgs& args);

// Saves the picture as a new file in the favourites folder. Balloon "已收藏本图片", or
// "收藏失败" when the file could not be written.
bool SaveBoxToFavourites(const EventArgs& args);

// Opens the picture in the local editor with an empty text: hides 编辑夹, shows 本地编辑夹,
// keeps the overlay over the picture and the picture in editor_loaded_picture for the
// editor's reset. No balloon.
bool SendBoxToEditor(const EventArgs& args);

// The balloon tip of MainWindow at the mouse, with the text; it closes by itself.
void ShowBalloonAtMouse(const GbkText& text);
