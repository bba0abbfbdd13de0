// Any bytes a gallery sends as a picture: the boxes' acceptance never crashes, takes only the
// formats of the table by one of their signatures, and never a size its header does not state
// or one beyond the pixel limit.
#include <cstddef>
#include <cstdint>

#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_formats.h"
#include "runtime/services/picture_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteArray bytes(data, size);
  const AcceptedPicture accepted = AcceptPicture(bytes);
  if (!accepted.Accepted()) return 0;
  if (!HasSignature(accepted.format, bytes) || accepted.size.width <= 0 || accepted.size.height <= 0 ||
      int64_t{accepted.size.width} * accepted.size.height > kMaxPicturePixels ||
      !(PictureSizeOf(bytes) == accepted.size)) {
    __builtin_trap();
  }
  return 0;
}
