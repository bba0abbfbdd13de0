#include "app/actions/clipboard.h"

#include "app/actions/gif_clipboard_forms.h"
#include "app/program_state.h"
#include "runtime/clipboard.h"
#include "runtime/services/files.h"

bool CopyPictureToClipboard(const ByteArray& picture) {
  if (picture.IsEmpty()) return false;
  return ClipboardPut({}, picture);
}

bool CopyGifFileToClipboard(const GbkText& path) {
  gif_cache_files.Append(path);
  // The bytes are read back from the file, so what is pasted is what the file holds.
  const std::optional<ByteArray> gif = FileContents(path);
  if (!gif || gif->IsEmpty()) return false;
  return ClipboardPut(GifClipboardForms(path, *gif));
}
