// The text over the local editor's picture (see app/editor/local_editor.h): the user types
// it, picks its style from a swatch and clicks where it starts, then fixes it into the
// picture or copies the result. Every handler runs on the window thread and touches no shared
// state; none looks at its event's arguments except ApplyTextStyleSwatch, whose control is the
// pressed swatch.
#pragma once

#include "runtime/window_description.h"

// 本地编辑_编辑框, character typed and text changed: the overlay shows the edit box's content,
// every line of it (KeepOverlayOnPicture gives a longer caption room). The character is always
// taken. Character-typed comes before the character lands; the text-changed event after it
// (and after a deletion or a paste) brings the overlay up to date, so the text that is fixed
// is the text the user typed.
bool PreviewEditorText(const EventArgs& args);

// 字体1 … 字体15, left press: the edit box and then the overlay take the pressed swatch's whole
// font and its text colour; a caption that the font makes taller gets room
// (KeepOverlayOnPicture). A control that is no swatch changes nothing.
bool ApplyTextStyleSwatch(const EventArgs& args);

// 本地编辑_透明标签2, left press: the overlay's top-left corner goes to the mouse, or to the
// picture's nearest point when the mouse is on the box's frame or beside the picture, and it
// reaches to the picture's right and bottom edges (KeepOverlayOnPicture); the instructions go.
bool PlaceTextAtClick(const EventArgs& args);

// 本地编辑_新建文字: the box's picture as shown, with the overlay's text over it, becomes the
// picture, so the text can no longer change or move; the text and the overlay's caption are
// emptied and the overlay goes back to 本地编辑_透明标签2's rectangle, as far as that lies over
// the picture. A rendering that fails leaves everything as it was. With no picture, the text
// is fixed onto the empty inside of the box, which then is the picture.
bool FlattenTextIntoPicture(const EventArgs& args);

// 本地编辑_完成: the same rendering onto the clipboard as a still picture; the balloon says
// "已复制到剪切板", or "复制失败" when the clipboard did not take it. With no picture shown
// the clipboard is not touched and the balloon says "无图片". The editor is unchanged.
bool CopyEditedPicture(const EventArgs& args);
