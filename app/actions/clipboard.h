// Pictures onto the clipboard, for the boxes' left press and the local editor's copy button.
// Window thread only.
#pragma once

#include "base/gbk_text.h"

// Puts the picture on the clipboard as a still image, which other programs can take in the
// image formats they ask for. The picture is decoded first: bytes that are no picture leave
// the clipboard as it was. True when the clipboard took the picture.
bool CopyPictureToClipboard(const ByteArray& picture);

// Puts the GIF file at path on the clipboard in the forms with which programs take an animated
// GIF: its exact bytes as image/gif, the file as text/uri-list and x-special/gnome-copied-files,
// and a page showing it as text/html; no still image beside them, which a program would prefer
// and so lose the animation. The path is added to gif_cache_files first of all, whatever
// follows, so the file is deleted at close. True when the clipboard took the forms; false when
// the file cannot be read or the clipboard refused.
bool CopyGifFileToClipboard(const GbkText& path);
