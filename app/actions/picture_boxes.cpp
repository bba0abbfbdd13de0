#include "app/actions/picture_boxes.h"

#include "app/actions/clipboard.h"
#include "app/actions/favourites_files.h"
#include "app/editor/local_editor.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/clipboard.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"

namespace {

// The box's picture. When it holds none, or bytes that are no picture, the balloon says
// "无图片" and this gives nothing: the handler then touches nothing.
ByteArray PictureOrSayNone(const EventArgs& args) {
  ByteArray picture = PropertyReadBytes(MainWindow, args.control, Property::kPicture);
  if (picture.IsEmpty() || !PictureDecodes(picture)) {
    ShowBalloonAtMouse("无图片"_gbk);
    return ByteArray();
  }
  return picture;
}

}  // namespace

void ShowBalloonAtMouse(const GbkText& text) {
  BalloonTipShow(MainWindow, 气球提示框1, text, MouseX(), MouseY());
}

bool CopyBoxToClipboard(const EventArgs& args) {
  // No picture: say so and touch nothing.
  const ByteArray picture = PictureOrSayNone(args);
  if (picture.IsEmpty()) return true;
  bool copied = false;
  if (IsGifPicture(picture)) {
    // A GIF is pasted from a file of its own, so that it stays animated; the file is
    // deleted when MainWindow closes.
    const GbkText path = WriteGifCacheFile(FavouritesFolderInUse(), picture);
    copied = !path.IsEmpty() && CopyGifFileToClipboard(path);
  } else {
    // Any other picture as a still image.
    copied = CopyPictureToClipboard(picture);
  }
  // The balloon tells what happened.
  ShowBalloonAtMouse(copied ? "已复制本图片"_gbk : "复制失败"_gbk);
  return true;
}

bool SaveBoxToFavourites(const EventArgs& args) {
  // No picture: say so and write nothing.
  const ByteArray picture = PictureOrSayNone(args);
  if (picture.IsEmpty()) return true;
  // A new file named by the time stamp; an existing favourite is never replaced.
  const GbkText saved = SaveFavouriteFile(FavouritesFolderInUse(), picture);
  // The balloon tells what happened.
  ShowBalloonAtMouse(saved.IsEmpty() ? "收藏失败"_gbk : "已收藏本图片"_gbk);
  return true;
}

bool SendBoxToEditor(const EventArgs& args) {
  // No picture: say so; the editor stays as it was.
  const ByteArray picture = PictureOrSayNone(args);
  if (picture.IsEmpty()) return true;
  // The editor's box takes the picture and keeps its size; a caption stands over the
  // picture, not over the margins beside a picture of another aspect.
  const PictureShownArea before = PictureAreaOf(MainWindow, 本地编辑_图片框);
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, picture);
  KeepOverlayOnPicture(before);
  // From the third list to the editor.
  ShowTabPageAlone(本地编辑夹);
  // No text yet.
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText());
  SetCaption(本地编辑_透明标签1, GbkText());
  // The picture as the editor holds it, for its reset button.
  editor_loaded_picture = PropertyReadBytes(MainWindow, 本地编辑_图片框, Property::kPicture);
  return true;
}
