// Decoding of PNG and JPEG pictures into pixel rows for the plain picture controls.
#pragma once

#include <cstdint>
#include <vector>

#include "base/gbk_text.h"

// Pictures larger than this are refused before any pixel memory is taken, so a small file that
// announces a huge picture cannot exhaust memory.
inline constexpr int64_t kMaxPicturePixels = int64_t{64} * 1024 * 1024;

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

enum class PixelFormat {
  kBgra32,  // bytes B, G, R, A per pixel; straight (not premultiplied) alpha
  kBgr24,   // bytes B, G, R per pixel
};

// Rows top to bottom, each stride bytes apart; empty (no pixels) when decoding failed.
struct PictureBitmap {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  PixelFormat format = PixelFormat::kBgra32;
  std::vector<uint8_t> pixels;

  bool IsEmpty() const { return pixels.empty(); }
  const uint8_t* Row(int32_t y) const { return pixels.data() + static_cast<std::size_t>(y) * stride; }
};

// Any PNG (palette, grey, 16-bit, interlaced, transparency chunk) as kBgra32 with stride
// width * 4. Empty for bytes that are no complete PNG.
PictureBitmap DecodePng(const ByteArray& bytes);

// A JPEG (colour, grey, or CMYK as Adobe programs write it) as kBgr24 with each row padded
// to a multiple of 4 bytes, as bitmap rows are. Empty for bytes that are no JPEG or end
// inside the picture's data; a JPEG that lacks only its end marker is complete and decodes.
PictureBitmap DecodeJpeg(const ByteArray& bytes);

// The size in the picture's header, read by the same decoder, so that a picture that decodes
// always has a size; 0 x 0 when the decoder refuses the header. No limit on the size: the
// decoders above refuse a picture beyond kMaxPicturePixels, PictureSizeOf does too.
PictureSize PngHeaderSize(const ByteArray& bytes);
PictureSize JpegHeaderSize(const ByteArray& bytes);
