// The system clipboard, for the program's copy actions. Callable from any thread; the work is
// carried out on the window thread, where the toolkit's clipboard lives.
#pragma once

#include <string>
#include <vector>

#include "base/gbk_text.h"

// One form of the clipboard's content: a MIME type and the exact bytes served for it.
struct ClipboardForm {
  std::string mime_type;
  ByteArray bytes;
};

// Replaces the clipboard's content with the forms and, when still_picture holds bytes, that
// picture decoded, which the toolkit then serves in the image formats other programs ask for
// (image/png, image/bmp, ...). The picture is decoded before the clipboard is touched: when it
// does not decode, or when there is nothing to put, the clipboard keeps its old content and the
// result is false. True when the clipboard took the content, the program then owning it.
bool ClipboardPut(const std::vector<ClipboardForm>& forms, const ByteArray& still_picture = ByteArray());

// Whether the bytes decode as a picture (GIF, JPEG, PNG, BMP) with the decoder behind the
// clipboard and the kit's picture boxes.
bool PictureDecodes(const ByteArray& bytes);
