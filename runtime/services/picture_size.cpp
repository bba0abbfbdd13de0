/*
 * Reads a picture's width and height from its leading bytes without decoding it. StatedPictureSize
 * picks the format row by mark, calls that row's header reader (the GIF and BMP readers here, the
 * decoders' header readers for PNG and JPEG), and drops sizes that are not positive. PictureSizeOf
 * adds the pixel limit, and the path functions read the file and go through it.
 */
#include "runtime/services/picture_size.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/services/files.h"
#include "runtime/services/picture_decode.h"
#include "runtime/services/picture_formats.h"

namespace {

class HeaderBytes {
 public:
  explicit HeaderBytes(const ByteArray& bytes) : bytes_(bytes) {}
  // Compares count with what remains after offset, so offset + count is never formed and cannot
  // wrap.
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= bytes_.Bytes().size() && count <= bytes_.Bytes().size() - offset;
  }
  // Little-endian and unchecked: callers check Has for the whole range first.
  uint32_t Little16(std::size_t at) const { return Byte(at) | (Byte(at + 1) << 8); }
  uint32_t Little32(std::size_t at) const { return Little16(at) | (Little16(at + 2) << 16); }
  uint32_t Byte(std::size_t at) const { return bytes_.At(at); }

 private:
  const ByteArray& bytes_;
};

}  // namespace

PictureSize GifHeaderSize(const ByteArray& bytes) {
  const HeaderBytes header(bytes);
  if (!header.Has(0, 10) || !HasSignature(PictureFormat::kGif, bytes)) return {};
  // The logical screen follows the six-byte signature: width at bytes 6–7, height at 8–9.
  return {static_cast<int32_t>(header.Little16(6)), static_cast<int32_t>(header.Little16(8))};
}

PictureSize BmpHeaderSize(const ByteArray& bytes) {
  const HeaderBytes header(bytes);
  if (!header.Has(0, 18) || !HasSignature(PictureFormat::kBmp, bytes)) return {};
  const uint32_t info_size = header.Little32(14);
  // A 12-byte information header is the OS/2 layout with 16-bit sizes.
  if (info_size == 12 && header.Has(18, 4)) {  // the old OS/2 header with 16-bit sizes
    return {static_cast<int32_t>(header.Little16(18)), static_cast<int32_t>(header.Little16(20))};
  }
  if (info_size < 16 || !header.Has(18, 8)) return {};
  // A negative height marks rows stored top-down.
  const int64_t height = static_cast<int32_t>(header.Little32(22));
  // The magnitude is clamped because INT32_MIN has none in int32: -2147483648 gives 2147483647.
  return {static_cast<int32_t>(header.Little32(18)), static_cast<int32_t>(std::min<int64_t>(std::llabs(height), INT32_MAX))};
}

PictureSize StatedPictureSize(const ByteArray& bytes) {
  // By the mark rather than the signature: a JPEG with stray bytes after its start marker has
  // the size its decoder reads, as the pictures it decodes must.
  const PictureFormatRow* format = FormatByMark(bytes);
  if (format == nullptr) return {};
  const PictureSize size = format->header_size(bytes);
  if (size.width <= 0 || size.height <= 0) return {};
  return size;
}

PictureSize PictureSizeOf(const ByteArray& bytes) {
  const PictureSize size = StatedPictureSize(bytes);
  // The product is taken in 64 bits: 8192 x 8192 = 67108864 equals the limit and passes, while
  // 8193 x 8192 is refused.
  if (int64_t{size.width} * size.height > kMaxPicturePixels) return {};
  return size;
}

// A missing or unreadable file reads as empty bytes, matches no mark, and gives 0.
int32_t ImageWidth(const GbkText& path) { return PictureSizeOf(FileRead(path)).width; }
int32_t ImageHeight(const GbkText& path) { return PictureSizeOf(FileRead(path)).height; }
