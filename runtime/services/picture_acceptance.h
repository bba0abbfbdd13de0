// Whether a picture box takes downloaded bytes as a picture at all, decided from the file's
// header before any pixel memory is taken: a gallery that sends a truncated file, text, or a
// small file announcing a huge picture must not make a box allocate for it.
#pragma once

#include "base/gbk_text.h"
#include "runtime/services/picture_decode.h"
#include "runtime/services/picture_formats.h"

struct AcceptedPicture {
  PictureFormat format = PictureFormat::kNone;
  PictureSize size;  // as the header states; for a GIF its logical screen

  bool Accepted() const { return format != PictureFormat::kNone; }
};

// The format by its signature (only the rows of picture_formats.h; no other decoder sees the
// bytes) and the size from its header. Refused (kNone): any other bytes, a header that ends
// early or names no pixels, and a picture of more than kMaxPicturePixels.
AcceptedPicture AcceptPicture(const ByteArray& bytes);
