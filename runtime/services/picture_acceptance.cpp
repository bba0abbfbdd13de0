#include "runtime/services/picture_acceptance.h"

#include "runtime/services/picture_size.h"

namespace {

PictureFormat FormatBySignature(const ByteArray& bytes) {
  if (bytes.StartsWith("\x89PNG\r\n\x1a\n")) return PictureFormat::kPng;
  if (bytes.StartsWith("\xff\xd8\xff")) return PictureFormat::kJpeg;
  if (bytes.StartsWith("GIF87a") || bytes.StartsWith("GIF89a")) return PictureFormat::kGif;
  if (bytes.StartsWith("BM")) return PictureFormat::kBmp;
  return PictureFormat::kNone;
}

}  // namespace

AcceptedPicture AcceptPicture(const ByteArray& bytes) {
  const PictureFormat format = FormatBySignature(bytes);
  if (format == PictureFormat::kNone) return {};
  // The signatures exclude one another, so the header PictureSizeOf reads is this format's;
  // it also refuses a size beyond the limit.
  const PictureSize size = PictureSizeOf(bytes);
  if (size.width <= 0 || size.height <= 0) return {};
  return {format, size};
}
