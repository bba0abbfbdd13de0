// The local picture editor, the tab page 本地编辑夹 of MainWindow: the user opens a picture,
// types a text, picks its style from a swatch, clicks where it starts, and fixes it into the
// picture or copies the result. The text stands as the caption of the overlay
// 本地编辑_透明标签1 over 本地编辑_图片框 until it is fixed; fixing and copying render the
// box's picture as shown with the overlay over it. The editor never changes a file.
// This header has the editor's opening, leaving and reset; the text's handlers are in
// app/editor/editor_text.h. Every handler runs on the window thread and uses only
// editor_loaded_picture of the shared state (window thread); none looks at its arguments.
#pragma once

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// The instructions that the click surface 本地编辑_透明标签2 shows until a picture is opened.
GbkText EditorInstructions();

// 编辑_本地图片: shows 本地编辑夹 alone of the tab pages, empties the picture, the text and the
// overlay, and puts the instructions over the picture area. Sizes, places, styles and
// editor_loaded_picture stay.
bool OpenLocalEditor(const EventArgs& args);

// 本地编辑_打开文件: the open-file dialog; a cancel changes nothing. The box becomes 280 wide
// and as high as the picture's aspect asks (truncated; kept between kEditorBoxMinHeight and
// kEditorBoxMaxHeight, and as it was when the file gives no size), shows the file's bytes
// (whatever the box can decode), and the two labels take the box's size. The picture is kept
// in editor_loaded_picture; the instructions go.
bool OpenPictureInEditor(const EventArgs& args);
inline constexpr int32_t kEditorBoxWidth = 280;
inline constexpr int32_t kEditorBoxMinHeight = 16;
inline constexpr int32_t kEditorBoxMaxHeight = 4096;

// 本地编辑_重置: the picture as it entered the editor, with no text. Sizes, places and styles stay.
bool ResetEditorPicture(const EventArgs& args);

// 本地编辑_返回: back to 编辑夹 with the editor emptied (picture, instructions, text, overlay).
// editor_loaded_picture, sizes, places, styles and the tab buttons stay.
bool LeaveLocalEditor(const EventArgs& args);
