// The pixel size of a picture from its file header, without decoding the picture.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"
#include "runtime/services/picture_decode.h"

// PNG and JPEG as their decoders read the header, GIF (the logical screen) and BMP; 0 x 0 for
// anything else, for a header that ends early or names no pixels, and for pictures too large
// to decode (kMaxPicturePixels).
PictureSize PictureSizeOf(const ByteArray& bytes);

// The width and height in pixels of the picture in a file; 0 when the file cannot be read as
// a picture.
int32_t ImageWidth(const GbkText& path);
int32_t ImageHeight(const GbkText& path);
