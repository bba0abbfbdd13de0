#include "runtime/services/picture_acceptance.h"

#include "runtime/services/picture_size.h"

AcceptedPicture AcceptPicture(const ByteArray& bytes) {
  const PictureFormatRow* format = FormatBySignature(bytes);
  if (format == nullptr) return {};
  // A signature begins with its row's mark and no mark begins another's, so the header
  // PictureSizeOf reads is this format's; it also refuses a size beyond the limit.
  const PictureSize size = PictureSizeOf(bytes);
  if (size.width <= 0 || size.height <= 0) return {};
  return {format->format, size};
}
