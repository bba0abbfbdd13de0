// The pixel size of a picture from its file header, without decoding the picture.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"
#include "runtime/services/picture_decode.h"

// Read by the header reader of the format whose mark the bytes begin with (picture_formats.h):
// PNG and JPEG as their decoders read the header, GIF (the logical screen) and BMP; 0 x 0 for
// anything else, for a header that ends early or names no pixels, and for pictures too large
// to decode (kMaxPicturePixels).
PictureSize PictureSizeOf(const ByteArray& bytes);
// The size as PictureSizeOf reads it, but also beyond kMaxPicturePixels: what a warning tells
// of a picture refused for its size.
PictureSize StatedPictureSize(const ByteArray& bytes);

// The logical screen of a GIF with either signature; 0 x 0 for other bytes and a header that
// ends early. No limit on the size.
PictureSize GifHeaderSize(const ByteArray& bytes);
// The size in a BMP's information header, of either layout; a height stored negative (rows top
// down) as its magnitude. 0 x 0 for other bytes and a header that ends early. No limit on the
// size.
PictureSize BmpHeaderSize(const ByteArray& bytes);

// The width and height in pixels of the picture in a file; 0 when the file cannot be read as
// a picture.
int32_t ImageWidth(const GbkText& path);
int32_t ImageHeight(const GbkText& path);
