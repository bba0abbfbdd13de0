// Entering, leaving and loading the editor.
#include "app/editor/local_editor.h"

#include <algorithm>
#include <initializer_list>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"
#include "runtime/services/files.h"
#include "runtime/services/picture_size.h"

namespace {

// The picture, the text and the overlay's caption all empty.
void ClearPictureAndText() {
  const PictureShownArea before = PictureAreaOf(MainWindow, 本地编辑_图片框);
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, ByteArray());
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText());
  SetCaption(本地编辑_透明标签1, GbkText());
  KeepOverlayOnPicture(before);
}

// The box's height for a picture of the given size: as its aspect asks at the box's width, but
// within the editor's picture area, so a tall picture never covers the buttons below it, and
// with room for a line of text over a very flat one.
int32_t BoxHeightFor(PictureSize picture) {
  const double height = static_cast<double>(picture.height) / picture.width * kEditorBoxWidth;
  return static_cast<int32_t>(std::clamp(height, double{kEditorBoxMinHeight}, double{kEditorBoxMaxHeight}));
}

void RefusePicture() { MessageBoxShow(MainWindow, "无法打开这张图片"_gbk); }

// The overlay inside the box's frame: its top-left corner at the inside's nearest point, its
// right and bottom edges those of the inside.
void KeepOverlayInsideBox() {
  const PictureShownArea::Rect inside = PictureAreaOf(MainWindow, 本地编辑_图片框).inside;
  const int32_t right = inside.left + inside.width;
  const int32_t bottom = inside.top + inside.height;
  int32_t left = inside.left, top = inside.top;
  if (inside.width > 0 && inside.height > 0) {
    left = std::clamp(ReadNumber(本地编辑_透明标签1, Property::kLeft), inside.left, right - 1);
    top = std::clamp(ReadNumber(本地编辑_透明标签1, Property::kTop), inside.top, bottom - 1);
  }
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kLeft, left);
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kTop, top);
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kWidth, std::max(right - left, 0));
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kHeight, std::max(bottom - top, 0));
}

// The overlay moved as far as the picture's top-left corner moved since before, then kept
// inside the box.
void MoveOverlayWithPicture(const PictureShownArea& before) {
  const PictureShownArea now = PictureAreaOf(MainWindow, 本地编辑_图片框);
  const int32_t left = ReadNumber(本地编辑_透明标签1, Property::kLeft);
  const int32_t top = ReadNumber(本地编辑_透明标签1, Property::kTop);
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kLeft, left + (now.left - before.left));
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kTop, top + (now.top - before.top));
  KeepOverlayInsideBox();
}

// The box, and the click surface over it, grow down until every line of the caption fits
// between the overlay's top and the box's bottom, or the box reaches the bottom of the
// editor's picture area. The picture stays centred in the box and the overlay keeps its place
// on it, so the overlay moves down by half of what the box grows. The box never shrinks
// here: a caption that gets shorter leaves the room as it is.
void MakeRoomForCaption() {
  for (;;) {
    const int32_t missing =
        CaptionHeightOf(MainWindow, 本地编辑_透明标签1) - ReadNumber(本地编辑_透明标签1, Property::kHeight);
    const int32_t height = ReadNumber(本地编辑_图片框, Property::kHeight);
    if (missing <= 0 || height >= kEditorBoxMaxHeight) return;
    const PictureShownArea before = PictureAreaOf(MainWindow, 本地编辑_图片框);
    const int32_t grown = std::min(height + 2 * missing, kEditorBoxMaxHeight);
    PropertyWrite(MainWindow, 本地编辑_图片框, Property::kHeight, grown);
    PropertyWrite(MainWindow, 本地编辑_透明标签2, Property::kHeight, grown);
    MoveOverlayWithPicture(before);
  }
}

}  // namespace

void KeepOverlayOnPicture(const PictureShownArea& before) {
  MoveOverlayWithPicture(before);
  MakeRoomForCaption();
}

void KeepOverlayOnPicture() {
  KeepOverlayInsideBox();
  MakeRoomForCaption();
}

GbkText EditorInstructions() {
  const GbkText kBreak = "\r\n";
  return kBreak + kBreak + kBreak + kBreak + "  说明："_gbk + kBreak + kBreak + "  1、打开一张需要编辑的图片"_gbk +
         kBreak + kBreak + "  2、在右侧编辑框输入内容"_gbk + kBreak + kBreak + "  3、单击图片上所要加入文字的位置"_gbk +
         kBreak + kBreak + "  注意："_gbk + kBreak + kBreak + "     新建文字后，之前加入的文字不"_gbk + kBreak +
         " 可更改。"_gbk;
}

bool OpenLocalEditor(const EventArgs&) {
  // The editor's page alone.
  ShowTabPageAlone(本地编辑夹);
  // Nothing to edit yet.
  ClearPictureAndText();
  // What to do, over the picture area.
  SetCaption(本地编辑_透明标签2, EditorInstructions());
  return true;
}

bool OpenPictureInEditor(const EventArgs&) {
  // The file; a cancel leaves the editor as it was.
  PropertyWrite(MainWindow, 本地编辑_通用对话框1, Property::kDialogKind, static_cast<int32_t>(DialogKind::kOpenFile));
  if (!FileDialogOpen(MainWindow, 本地编辑_通用对话框1)) return true;
  const GbkText path = PropertyReadText(MainWindow, 本地编辑_通用对话框1, Property::kFileName);
  // The box: kEditorBoxWidth wide, as high as the picture's aspect asks, set before the
  // picture so that it is decoded for that size. The file is read once, so its size and the
  // bytes shown come from the same content.
  const ByteArray file = FileRead(path);
  const PictureSize size = PictureSizeOf(file);
  const PictureShownArea area_before = PictureAreaOf(MainWindow, 本地编辑_图片框);
  const int32_t width_before = ReadNumber(本地编辑_图片框, Property::kWidth);
  const int32_t height_before = ReadNumber(本地编辑_图片框, Property::kHeight);
  if (size.width > 0 && size.height > 0) {
    PropertyWrite(MainWindow, 本地编辑_图片框, Property::kWidth, kEditorBoxWidth);
    PropertyWrite(MainWindow, 本地编辑_图片框, Property::kHeight, BoxHeightFor(size));
  }
  // The file's bytes, only if the box shows them: a file it would show as a blank (no picture
  // it takes, a picture too large, a body that does not decode) is refused, since fixing and
  // copying would take the blank for a white picture. The box keeps the picture it had, the
  // log says why, and the box goes back to its size.
  if (!PictureWriteIfShown(MainWindow, 本地编辑_图片框, file)) {
    PropertyWrite(MainWindow, 本地编辑_图片框, Property::kWidth, width_before);
    PropertyWrite(MainWindow, 本地编辑_图片框, Property::kHeight, height_before);
    RefusePicture();
    return true;
  }
  // The same bytes kept for the reset.
  editor_loaded_picture = PropertyReadBytes(MainWindow, 本地编辑_图片框, Property::kPicture);
  // The click surface covers the box, its place kept; the overlay stays over the picture.
  const int32_t box_width = ReadNumber(本地编辑_图片框, Property::kWidth);
  const int32_t box_height = ReadNumber(本地编辑_图片框, Property::kHeight);
  PropertyWrite(MainWindow, 本地编辑_透明标签2, Property::kHeight, box_height);
  PropertyWrite(MainWindow, 本地编辑_透明标签2, Property::kWidth, box_width);
  KeepOverlayOnPicture(area_before);
  // The instructions go; the text and the overlay's caption stay.
  SetCaption(本地编辑_透明标签2, GbkText());
  return true;
}

bool ResetEditorPicture(const EventArgs&) {
  const PictureShownArea before = PictureAreaOf(MainWindow, 本地编辑_图片框);
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, editor_loaded_picture);
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText());
  SetCaption(本地编辑_透明标签1, GbkText());
  KeepOverlayOnPicture(before);
  return true;
}

bool LeaveLocalEditor(const EventArgs&) {
  // Back to the third list.
  ShowTabPageAlone(编辑夹);
  // The editor emptied for the next visit.
  ClearPictureAndText();
  SetCaption(本地编辑_透明标签2, GbkText());
  return true;
}
