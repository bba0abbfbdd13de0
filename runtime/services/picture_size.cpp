#include "runtime/services/picture_size.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "runtime/services/files.h"
#include "runtime/services/picture_decode.h"

namespace {

class HeaderBytes {
 public:
  explicit HeaderBytes(const ByteArray& bytes) : bytes_(bytes) {}
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= bytes_.Bytes().size() && count <= bytes_.Bytes().size() - offset;
  }
  bool StartsWith(std::string_view prefix) const { return bytes_.StartsWith(prefix); }
  uint32_t Big16(std::size_t at) const { return (Byte(at) << 8) | Byte(at + 1); }
  uint32_t Big32(std::size_t at) const { return (Big16(at) << 16) | Big16(at + 2); }
  uint32_t Little16(std::size_t at) const { return Byte(at) | (Byte(at + 1) << 8); }
  uint32_t Little32(std::size_t at) const { return Little16(at) | (Little16(at + 2) << 16); }
  uint32_t Byte(std::size_t at) const { return bytes_.At(at); }

 private:
  const ByteArray& bytes_;
};

PictureSize PngSize(const HeaderBytes& header) {
  if (!header.Has(0, 24) || !header.StartsWith("\x89PNG\r\n\x1a\n") || header.Big32(12) != 0x49484452) return {};
  return {static_cast<int32_t>(header.Big32(16)), static_cast<int32_t>(header.Big32(20))};
}

PictureSize GifSize(const HeaderBytes& header) {
  if (!header.Has(0, 10) || !(header.StartsWith("GIF87a") || header.StartsWith("GIF89a"))) return {};
  return {static_cast<int32_t>(header.Little16(6)), static_cast<int32_t>(header.Little16(8))};
}

PictureSize BmpSize(const HeaderBytes& header) {
  if (!header.Has(0, 18) || !header.StartsWith("BM")) return {};
  const uint32_t info_size = header.Little32(14);
  if (info_size == 12 && header.Has(18, 4)) {  // the old OS/2 header with 16-bit sizes
    return {static_cast<int32_t>(header.Little16(18)), static_cast<int32_t>(header.Little16(20))};
  }
  if (info_size < 16 || !header.Has(18, 8)) return {};
  // A negative height marks rows stored top-down.
  const int64_t height = static_cast<int32_t>(header.Little32(22));
  return {static_cast<int32_t>(header.Little32(18)), static_cast<int32_t>(std::min<int64_t>(std::llabs(height), INT32_MAX))};
}

bool IsFrameStart(uint32_t marker) {
  // SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureSize JpegSize(const HeaderBytes& header) {
  if (!header.Has(0, 3) || !header.StartsWith("\xFF\xD8")) return {};
  std::size_t at = 2;
  while (header.Has(at, 2)) {
    if (header.Byte(at) != 0xFF) return {};
    const uint32_t marker = header.Byte(at + 1);
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (marker == 0xD9 || marker == 0xDA || !header.Has(at, 2)) return {};  // no frame before the data
    const uint32_t length = header.Big16(at);
    if (IsFrameStart(marker)) {
      if (length < 7 || !header.Has(at, 7)) return {};
      return {static_cast<int32_t>(header.Big16(at + 5)), static_cast<int32_t>(header.Big16(at + 3))};
    }
    if (length < 2) return {};
    at += length;
  }
  return {};
}

}  // namespace

PictureSize PictureSizeOf(const ByteArray& bytes) {
  const HeaderBytes header(bytes);
  for (auto reader : {PngSize, JpegSize, GifSize, BmpSize}) {
    PictureSize size = reader(header);
    if (size.width <= 0 || size.height <= 0) continue;
    if (int64_t{size.width} * size.height > kMaxPicturePixels) return {};
    return size;
  }
  return {};
}

int32_t ImageWidth(const GbkText& path) { return PictureSizeOf(FileRead(path)).width; }
int32_t ImageHeight(const GbkText& path) { return PictureSizeOf(FileRead(path)).height; }
