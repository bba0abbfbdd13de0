// Any bytes a gallery sends as a picture: the boxes' acceptance never crashes, takes only the
// formats of the table by one of their signatures, and never a size its header does not state
// or one beyond the pixel limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_formats.h"
#include "runtime/services/picture_size.h"

namespace {

// Read from the rows themselves rather than through the lookup the acceptance uses.
bool BeginsWithASignatureOf(PictureFormat format, const ByteArray& bytes) {
  for (const PictureFormatRow& row : PictureFormats()) {
    if (row.format != format) continue;
    for (std::string_view signature : row.signatures) {
      if (!signature.empty() && bytes.StartsWith(signature)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteArray bytes(data, size);
  const AcceptedPicture accepted = AcceptPicture(bytes);
  if (!accepted.Accepted()) return 0;
  if (!BeginsWithASignatureOf(accepted.format, bytes) || accepted.size.width <= 0 || accepted.size.height <= 0 ||
      int64_t{accepted.size.width} * accepted.size.height > kMaxPicturePixels ||
      !(PictureSizeOf(bytes) == accepted.size)) {
    __builtin_trap();
  }
  return 0;
}
