// Entering, leaving and loading the editor.
#include "app/editor/local_editor.h"

#include <algorithm>
#include <initializer_list>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"
#include "runtime/services/files.h"
#include "runtime/services/picture_size.h"

namespace {

void SetVisible(ControlId page, bool visible) {
  PropertyWrite(MainWindow, page, Property::kVisible, int32_t{visible});
}

// The picture, the text and the overlay's caption all empty.
void ClearPictureAndText() {
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, ByteArray());
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText());
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kCaption, GbkText());
}

// The box's height for a picture of the given size. A picture many times taller than wide
// would make a box of millions of pixels that no fixing could render, and a very flat one a
// box with no room inside its frame; a file that gives no size keeps the current height
// rather than dividing by zero.
int32_t BoxHeightFor(int32_t picture_width, int32_t picture_height, int32_t current) {
  if (picture_width <= 0 || picture_height <= 0) return current;
  const double height = static_cast<double>(picture_height) / picture_width * kEditorBoxWidth;
  return static_cast<int32_t>(std::clamp(height, double{kEditorBoxMinHeight}, double{kEditorBoxMaxHeight}));
}

}  // namespace

GbkText EditorInstructions() {
  const GbkText kBreak = "\r\n";
  return kBreak + kBreak + kBreak + kBreak + "  说明："_gbk + kBreak + kBreak + "  1、打开一张需要编辑的图片"_gbk +
         kBreak + kBreak + "  2、在右侧编辑框输入内容"_gbk + kBreak + kBreak + "  3、单击图片上所要加入文字的位置"_gbk +
         kBreak + kBreak + "  注意："_gbk + kBreak + kBreak + "     新建文字后，之前加入的文字不"_gbk + kBreak +
         " 可更改。"_gbk;
}

bool OpenLocalEditor(const EventArgs&) {
  // 1. The editor's page alone.
  for (ControlId page : {收藏夹, 套图夹, 搜索夹, 编辑夹}) SetVisible(page, false);
  SetVisible(本地编辑夹, true);
  // 2. Nothing to edit yet.
  ClearPictureAndText();
  // 3. What to do, over the picture area.
  PropertyWrite(MainWindow, 本地编辑_透明标签2, Property::kCaption, EditorInstructions());
  return true;
}

bool OpenPictureInEditor(const EventArgs&) {
  // 1. The file; a cancel leaves the editor as it was.
  PropertyWrite(MainWindow, 本地编辑_通用对话框1, Property::kDialogKind, static_cast<int32_t>(DialogKind::kOpenFile));
  if (!FileDialogOpen(MainWindow, 本地编辑_通用对话框1)) return true;
  const GbkText path = PropertyReadText(MainWindow, 本地编辑_通用对话框1, Property::kFileName);
  // 2, 3. The box: 280 wide, as high as the picture's aspect asks. The file is read once, so
  //       its size and the bytes shown come from the same content.
  const ByteArray file = FileRead(path);
  const PictureSize size = PictureSizeOf(file);
  const int32_t current = PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kHeight);
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kWidth, kEditorBoxWidth);
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kHeight, BoxHeightFor(size.width, size.height, current));
  // 4, 5. The file's bytes, and the same bytes kept for the reset.
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, file);
  editor_loaded_picture = PropertyReadBytes(MainWindow, 本地编辑_图片框, Property::kPicture);
  // 6. The click surface and the overlay cover the picture; their places stay.
  const int32_t box_width = PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kWidth);
  const int32_t box_height = PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kHeight);
  for (ControlId label : {本地编辑_透明标签2, 本地编辑_透明标签1}) {
    PropertyWrite(MainWindow, label, Property::kHeight, box_height);
    PropertyWrite(MainWindow, label, Property::kWidth, box_width);
  }
  // 7. The instructions go; the text and the overlay's caption stay.
  PropertyWrite(MainWindow, 本地编辑_透明标签2, Property::kCaption, GbkText());
  return true;
}

bool ResetEditorPicture(const EventArgs&) {
  PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, editor_loaded_picture);
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText());
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kCaption, GbkText());
  return true;
}

bool LeaveLocalEditor(const EventArgs&) {
  // 1. Back to the third list.
  for (ControlId page : {收藏夹, 套图夹, 搜索夹, 本地编辑夹}) SetVisible(page, false);
  SetVisible(编辑夹, true);
  // 2. The editor emptied for the next visit.
  ClearPictureAndText();
  PropertyWrite(MainWindow, 本地编辑_透明标签2, Property::kCaption, GbkText());
  return true;
}
