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
#include "runtime/picture_render.h"
#include "runtime/window_description.h"

// The instructions that the click surface 本地编辑_透明标签2 shows until a picture is opened.
GbkText EditorInstructions();

// 编辑_本地图片: shows 本地编辑夹 alone of the tab pages, empties the picture, the text and the
// overlay, and puts the instructions over the picture area. Sizes, places (the overlay kept
// inside the empty box's frame), styles and editor_loaded_picture stay.
bool OpenLocalEditor(const EventArgs& args);

// 本地编辑_打开文件: the open-file dialog; a cancel changes nothing. The box becomes 280 wide
// and as high as the picture's aspect asks (truncated; kept between kEditorBoxMinHeight and
// kEditorBoxMaxHeight, the editor's picture area, which ends above its buttons; a picture
// taller or flatter than that shows letterboxed, as a strip at least a pixel wide or high) and
// shows the file's bytes; the click surface takes the box's size, and the overlay is kept in
// the box (KeepOverlayOnPicture, which may grow the box for a caption kept from before). The
// picture is kept in editor_loaded_picture; the instructions go. A file that the box cannot
// show (empty, no picture, a format or size that the box does not decode) is refused with the
// message box "无法打开这张图片" and the editor stays as it was.
bool OpenPictureInEditor(const EventArgs& args);
inline constexpr int32_t kEditorBoxWidth = 280;
inline constexpr int32_t kEditorBoxMinHeight = 96;   // a line of text below a strip across its middle
inline constexpr int32_t kEditorBoxMaxHeight = 304;  // down to the buttons' row, less a gap

// Keeps the overlay 本地编辑_透明标签1 inside the frame of 本地编辑_图片框: a top-left corner
// outside moves to its nearest point inside, and the right and bottom edges are those of the
// inside. The text may stand on the margins beside a picture of another aspect: fixing and
// copying take in wherever it stands (PictureRenderWithOverlay), so what they give is what
// the screen shows, caption whole. A caption whose lines run past the box's bottom gets room:
// the box and the click surface grow down, never past kEditorBoxMaxHeight, until every line
// shows (a two-line caption below a strip across a very flat picture's box too); only a
// caption taller than that is cut at the box's bottom, on the screen and in what fixing and
// copying give alike. Called whenever the picture, the overlay's place, its caption or its
// style changes; after a change of the picture or of the box's size, with the picture's area
// as it was before, so that the overlay keeps its place on the picture (a text not yet placed
// by a click stays at the picture's top-left corner, wherever a picture of another aspect
// stands in the box).
void KeepOverlayOnPicture();
void KeepOverlayOnPicture(const PictureShownArea& before);

// 本地编辑_重置: the picture as it entered the editor, with no text. Sizes and styles stay; the
// overlay is kept on the picture.
bool ResetEditorPicture(const EventArgs& args);

// 本地编辑_返回: back to 编辑夹 with the editor emptied (picture, instructions, text, overlay).
// editor_loaded_picture, sizes, places, styles and the tab buttons stay.
bool LeaveLocalEditor(const EventArgs& args);
