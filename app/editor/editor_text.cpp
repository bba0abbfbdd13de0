#include "app/editor/editor_text.h"

#include "app/actions/clipboard.h"
#include "app/actions/picture_boxes.h"
#include "app/editor/local_editor.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/dialogs.h"
#include "runtime/picture_render.h"
#include "runtime/properties.h"

namespace {

// The picture as the box shows it, with the overlay's text over it.
ByteArray EditedPicture() { return PictureRenderWithOverlay(MainWindow, 本地编辑_图片框, 本地编辑_透明标签1); }

}  // namespace

bool PreviewEditorText(const EventArgs&) {
  SetCaption(本地编辑_透明标签1, PropertyReadText(MainWindow, 本地编辑_编辑框, Property::kText));
  // A line more may need the room below it.
  KeepOverlayOnPicture();
  return true;
}

bool ApplyTextStyleSwatch(const EventArgs& args) {
  // The swatches differ only in which control they are: each hands over its own font and colour.
  const ControlId swatch = args.control;
  if (!InFamily(swatch, 字体1, kSwatchCount)) return true;
  // The edit box shows the text as it will stand on the picture.
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kFont, PropertyReadFont(MainWindow, swatch, Property::kFont));
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kTextColour, ReadNumber(swatch, Property::kTextColour));
  // The overlay takes the style back from the edit box.
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kTextColour, ReadNumber(本地编辑_编辑框, Property::kTextColour));
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kFont,
                PropertyReadFont(MainWindow, 本地编辑_编辑框, Property::kFont));
  // A larger font may need room for the caption's lines.
  KeepOverlayOnPicture();
  return true;
}

bool PlaceTextAtClick(const EventArgs&) {
  // The clicked point in the page's terms (the window has no frame: its left and top
  // are its client origin).
  const PagePoint clicked = MouseOnPage(本地编辑夹);
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kLeft, clicked.x);
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kTop, clicked.y);
  // From there to the picture's right and bottom edges; a click on the frame or beside
  // the picture starts the text at the picture's nearest point, so none of it stands
  // where fixing and copying do not reach.
  KeepOverlayOnPicture();
  // The instructions go.
  SetCaption(本地编辑_透明标签2, GbkText());
  return true;
}

bool FlattenTextIntoPicture(const EventArgs&) {
  // The picture with the text on it becomes the picture. Rendered from the box itself,
  // so the picture keeps its place and nothing else on the screen gets into it.
  const ByteArray rendered = EditedPicture();
  if (rendered.IsEmpty()) return true;
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, rendered);
  // A new text starts empty.
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText());
  SetCaption(本地编辑_透明标签1, GbkText());
  // The overlay goes back over the whole picture area.
  for (Property place : {Property::kLeft, Property::kTop, Property::kWidth, Property::kHeight}) {
    PropertyWrite(MainWindow, 本地编辑_透明标签1, place, ReadNumber(本地编辑_透明标签2, place));
  }
  KeepOverlayOnPicture();
  return true;
}

bool CopyEditedPicture(const EventArgs&) {
  // An empty box has nothing to copy: the clipboard keeps what the user had on it.
  if (!PictureAreaOf(MainWindow, 本地编辑_图片框).shown) {
    ShowBalloonAtMouse("无图片"_gbk);
    return true;
  }
  // The rendering does not read the screen, so the balloon can follow the copy and tell
  // whether the clipboard took it.
  const bool copied = CopyPictureToClipboard(EditedPicture());
  ShowBalloonAtMouse(copied ? "已复制到剪切板"_gbk : "复制失败"_gbk);
  return true;
}
