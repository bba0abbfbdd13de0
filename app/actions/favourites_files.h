// The files that the picture actions write into the favourites folder: the favourites, named
// by time stamp, and the temporary GIF files of the clipboard. Window thread only (the counter
// and list of temporary files are the window thread's).
#pragma once

#include "base/gbk_text.h"
#include "runtime/services/date_time.h"

// A picture is a GIF when it begins with the GIF mark (runtime/services/picture_formats.h):
// its first three bytes are "GIF", upper case, whatever version follows; every other picture
// is not, whatever its real format.
bool IsGifPicture(const ByteArray& picture);

// The whole seconds from the local 1970-01-01 08:00:00 to now, then now's milliseconds in three
// digits; both from the one reading of the clock.
GbkText TimestampName(DateTime now = TimeNow());

// The folder the pictures go to: favourite_dir, or while the start-up work has not set it, the
// default folder in the program's folder, so that nothing is ever written outside a
// favourites folder. Either is made when it is missing (removed while the program runs), as
// the start-up makes it: one folder, in a parent that exists. It is not replaced by the
// default folder when it cannot be made: the writes into it then fail.
GbkText FavouritesFolderInUse();

// Whether a file name (no folder) has the form of one this program gives its pictures: a
// favourite (digits, then ".gif" or ".jpg") or a temporary GIF ("缓存", digits, ".gif").
bool IsPictureFileName(const GbkText& name);

// Saves the picture into folder as TimestampName(now) + the favourite's extension of the format
// whose mark it begins with (picture_formats.h): ".gif" for a GIF as IsGifPicture tells it,
// ".jpg" for any other picture, its bytes unchanged. A favourite is never replaced: when the
// name is taken, the next free millisecond's name is used, so names keep their form. The path
// written, or the empty text when the file could not be written.
GbkText SaveFavouriteFile(const GbkText& folder, const ByteArray& picture, DateTime now = TimeNow());

// Writes the GIF into folder as "缓存" + n + ".gif", n being gif_cache_counter after its
// increase; a name that is taken (a file this run did not write) is left alone and the next n
// taken. The path written, or the empty text when the file could not be written.
GbkText WriteGifCacheFile(const GbkText& folder, const ByteArray& gif);
