// The forms in which a GIF file goes onto the clipboard, built from its path. Pure text work,
// so any thread.
#pragma once

#include <string>
#include <vector>

#include "base/gbk_text.h"
#include "runtime/clipboard.h"

// The page that shows the GIF, 150 bytes before the marker "[&GifFileName]" in its image
// element is replaced by source (every line ends in CR LF).
std::string GifCopyPage(std::string_view source);

// "file://" and the path's UTF-8 bytes, every byte other than a letter, a digit, "-", ".",
// "_", "~" and "/" percent-encoded, so no character of a folder name can end the URL early.
std::string FileUrl(const GbkText& path);

// The text with "&", "<", ">", a double and a single quote written as entities.
std::string HtmlEscape(std::string_view text);

// image/gif (the bytes), text/uri-list and x-special/gnome-copied-files (the file) and
// text/html (the copy page with the file's URL as the image's source).
std::vector<ClipboardForm> GifClipboardForms(const GbkText& path, const ByteArray& gif);
