#include "app/actions/favourites_files.h"

#include <mutex>
#include <string_view>

#include "app/actions/settings_file.h"
#include "app/program_state.h"
#include "base/text_ops.h"
#include "runtime/services/files.h"
#include "runtime/services/picture_formats.h"

namespace {

// More names than any folder holds in one millisecond or one run; a bound, so a folder that
// refuses every name in some odd way cannot keep a handler looping.
constexpr int kNameAttempts = 100000;

// Writes bytes to a new file at the first path that names no file yet, asking path_of for one
// attempt after another. The path written, or the empty text when the write failed or every
// name was taken.
template <typename PathOf>
GbkText CreateUnderFreeName(PathOf path_of, const ByteArray& bytes) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const GbkText path = path_of(attempt);
    switch (FileCreateNew(path, bytes)) {
      case FileCreateResult::kCreated: return path;
      case FileCreateResult::kNameTaken: continue;
      case FileCreateResult::kFailed: return GbkText();
    }
  }
  return GbkText();
}

}  // namespace

bool IsGifPicture(const ByteArray& picture) {
  const PictureFormatRow* format = FormatByMark(picture);
  return format != nullptr && format->format == PictureFormat::kGif;
}

GbkText TimestampName(DateTime now) { return TimeStampText(now); }

GbkText FavouritesFolderInUse() {
  GbkText folder;
  {
    std::lock_guard lock(shared_state_lock);
    folder = favourite_dir;
  }
  if (folder.IsEmpty()) folder = settings_file::DefaultFavouritesFolder();
  // The user may remove the folder while the program runs: it is made again, as the start-up
  // makes it. Making a folder never touches one that is there. When it cannot be made, the
  // write into it fails and the action says so.
  DirectoryCreate(folder);
  return folder;
}

bool IsPictureFileName(const GbkText& name) {
  static const GbkText kCachePrefix = "缓存"_gbk;
  std::string_view text = name.View();
  const std::string_view cache_prefix = kCachePrefix.View();
  const bool cache = text.starts_with(cache_prefix);
  if (cache) text.remove_prefix(cache_prefix.size());
  const bool gif = text.ends_with(".gif");
  if (!gif && (cache || !text.ends_with(".jpg"))) return false;
  text.remove_suffix(4);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

GbkText SaveFavouriteFile(const GbkText& folder, const ByteArray& picture, DateTime now) {
  // Bytes of no format in the table are kept as a still picture would be.
  const PictureFormatRow* format = FormatByMark(picture);
  const GbkText extension = format != nullptr ? GbkText(format->favourite_extension) : GbkText(".jpg");
  return CreateUnderFreeName(
      [&](int attempt) { return folder + "/" + TimestampName(DateTime{now.local_ms + attempt}) + extension; }, picture);
}

GbkText WriteGifCacheFile(const GbkText& folder, const ByteArray& gif) {
  // Every attempt takes the next running number, so a name left by another run is skipped.
  return CreateUnderFreeName(
      [&](int) {
        gif_cache_counter += 1;
        return folder + "/缓存"_gbk + ValueToText(gif_cache_counter) + ".gif";
      },
      gif);
}
