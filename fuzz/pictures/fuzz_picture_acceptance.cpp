// Any bytes a gallery sends as a picture: the boxes' acceptance never crashes, takes only the
// four formats by their signature, and never a size its header does not state or one beyond
// the pixel limit.
#include <cstddef>
#include <cstdint>

#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteArray bytes(data, size);
  const AcceptedPicture accepted = AcceptPicture(bytes);
  if (!accepted.Accepted()) return 0;
  const bool signature = bytes.StartsWith("\x89PNG\r\n\x1a\n") || bytes.StartsWith("\xff\xd8\xff") ||
                         bytes.StartsWith("GIF87a") || bytes.StartsWith("GIF89a") || bytes.StartsWith("BM");
  if (!signature || accepted.size.width <= 0 || accepted.size.height <= 0 ||
      int64_t{accepted.size.width} * accepted.size.height > kMaxPicturePixels ||
      !(PictureSizeOf(bytes) == accepted.size)) {
    __builtin_trap();
  }
  return 0;
}
