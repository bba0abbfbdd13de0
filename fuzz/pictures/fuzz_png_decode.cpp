// Any bytes given as a picture: decoding never crashes, and a decoded picture has the size its
// header states and every row it promises.
#include <cstddef>
#include <cstdint>

#include "runtime/services/picture_decode.h"
#include "runtime/services/picture_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteArray bytes(data, size);
  const PictureBitmap picture = DecodePng(bytes);
  if (picture.IsEmpty()) return 0;
  const PictureSize header = PictureSizeOf(bytes);
  if (picture.format != PixelFormat::kBgra32 || picture.stride != picture.width * 4 ||
      picture.pixels.size() != static_cast<size_t>(picture.stride) * picture.height ||
      header.width != picture.width || header.height != picture.height) {
    __builtin_trap();
  }
  return 0;
}
