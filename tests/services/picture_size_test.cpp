/*
 * Reads a picture's width and height from its header bytes, and these tests check that reading on
 * pictures built in memory. Small builders make PNG and JPEG bytes through the shared encoders,
 * and spell GIF and BMP headers out by hand. A table of cases checks PictureSizeOf against the
 * expected size, where an empty PictureSize stands for cut, zero-sized, oversized or non-picture
 * bytes. A second table sets StatedPictureSize, which reports what a header claims even past the
 * pixel limit, beside PictureSizeOf, which stops there. The last test reads through GBK-named
 * files with ImageWidth and ImageHeight.
 */
#include "runtime/services/picture_size.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "picture_encoders.h"
#include "runtime/services/files.h"
#include "temp_folder.h"

namespace {

// Little-endian, low byte first: Little16(0x0102) gives bytes 02 01, and Little32 joins its low
// half and then its high half the same way.
std::string Little16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Little32(uint32_t v) { return Little16(static_cast<uint16_t>(v)) + Little16(static_cast<uint16_t>(v >> 16)); }
// Most significant byte first, as the PNG and JPEG headers below store sizes: Big32(500) gives 00
// 00 01 F4.
std::string Big32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

ByteArray Png(uint32_t width, uint32_t height) {
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(width, 0));
  return EncodePng({PNG_COLOR_TYPE_GRAY, 8, false, width, height}, rows);
}

ByteArray Jpeg(uint32_t width, uint32_t height, bool progressive = false) {
  return EncodeJpeg({JCS_GRAYSCALE, 1, width, height, progressive}, std::vector<uint8_t>(width * height, 128));
}

ByteArray Gif(uint16_t width, uint16_t height) {
  return ByteArray("GIF89a" + Little16(width) + Little16(height) + std::string("\xF7\x00\x00", 3));
}

// Width and height are cast to uint32_t, so a negative height goes into the header as its
// two's-complement bits; the "top-down BMP" case relies on this to store -480.
ByteArray Bmp(int32_t width, int32_t height) {
  return ByteArray("BM" + Little32(0) + Little32(0) + Little32(54) + Little32(40) + Little32(static_cast<uint32_t>(width)) +
                   Little32(static_cast<uint32_t>(height)) + Little16(1) + Little16(24) + std::string(24, '\0'));
}

// Unlike Bmp, this header stores width and height in 16 bits each, so the reader has to pick the
// layout from the header-size field.
ByteArray OldBmp(uint16_t width, uint16_t height) {
  return ByteArray("BM" + Little32(0) + Little32(0) + Little32(26) + Little32(12) + Little16(width) +
                   Little16(height) + Little16(1) + Little16(24));
}

// Application segments before the frame header, as cameras write them.
ByteArray JpegWithSegmentsFirst() {
  std::string bytes = Jpeg(40, 30).Bytes();
  // The length field 01 02 is 258, which is its own two bytes plus the 256 payload bytes, so the
  // segment's stated length covers exactly its body.
  std::string app1 = std::string("\xFF\xE1", 2) + std::string("\x01\x02", 2) + std::string(256, 'x');
  // then stray bytes and a fill byte before the next marker, which decoders skip
  bytes.insert(2, app1 + std::string("junk\xFF\x00\xFF", 7));
  return ByteArray(bytes);
}

// Keeps only the first length bytes, so a header ends before the reader has what it needs.
ByteArray Cut(const ByteArray& bytes, std::size_t length) { return ByteArray(bytes.Bytes().substr(0, length)); }

struct SizeCase {
  const char* name;
  ByteArray bytes;
  PictureSize size;
};

std::vector<SizeCase> SizeCases() {
  return {
      {"PNG", Png(500, 400), {500, 400}},
      {"JPEG", Jpeg(300, 301), {300, 301}},
      {"progressive JPEG", Jpeg(17, 5, true), {17, 5}},
      {"JPEG with segments before the frame", JpegWithSegmentsFirst(), {40, 30}},
      {"GIF", Gif(320, 240), {320, 240}},
      {"GIF87a", ByteArray("GIF87a" + Little16(7) + Little16(9)), {7, 9}},
      {"BMP", Bmp(640, 480), {640, 480}},
      {"top-down BMP", Bmp(640, -480), {640, 480}},
      {"OS/2 BMP", OldBmp(12, 34), {12, 34}},
      {"lower-case gif signature", ByteArray("gif89a" + Little16(320) + Little16(240)), {}},
      {"PNG cut in its header", Cut(Png(500, 400), 20), {}},
      {"JPEG cut before its frame", Cut(Jpeg(300, 301), 20), {}},
      {"GIF cut in its header", Cut(Gif(320, 240), 8), {}},
      {"BMP of width 0", Bmp(0, 480), {}},
      {"GIF of height 0", Gif(320, 0), {}},
      {"too large to decode", Gif(65535, 65535), {}},
      {"text", ByteArray(std::string("<html>not a picture</html>")), {}},
      {"empty", ByteArray(), {}},
  };
}

// Each case runs under its own trace name, so a failing row names itself.
TEST(PictureSizeTest, ReadsTheSizeFromTheHeader) {
  for (const SizeCase& c : SizeCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureSizeOf(c.bytes), c.size);
  }
}

// A small picture's header made to claim another size: the PNG's header chunk (its checksum
// made again), the JPEG's frame header.
ByteArray PngClaiming(uint32_t width, uint32_t height) {
  // A 1×1 PNG keeps the file small; only its header is changed to claim the new size.
  std::string bytes = Png(1, 1).Bytes();
  const std::string size = Big32(width) + Big32(height);
  // The 8-byte signature, the 4-byte chunk length and the 4-byte "IHDR" type put the width at
  // offset 16, and the height follows it in the same 8 bytes.
  bytes.replace(16, 8, size);
  // The checksum covers the chunk type and its data, from offset 12 for 17 bytes, and is stored
  // right after them at 12 + 17 = 29. Without it a reader that checks the CRC would reject the
  // header.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);  // "IHDR" and its 13 bytes
  bytes.replace(29, 4, Big32(static_cast<uint32_t>(crc)));
  return ByteArray(bytes);
}

ByteArray JpegClaiming(uint16_t width, uint16_t height) {
  std::string bytes = Jpeg(8, 8).Bytes();
  std::size_t at = 2;
  // Walks the segments from just after the start marker, stepping over 2 marker bytes plus each
  // segment's big-endian length, and stops at the first marker whose second byte is 0xC0.
  while (at + 9 <= bytes.size() && static_cast<uint8_t>(bytes[at + 1]) != 0xC0) {
    at += 2 + (static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]));
  }
  // In that frame header the height sits at at+5 and the width right after it, 16 bits each, so
  // one Big32 of height<<16 | width writes both.
  bytes.replace(at + 5, 4, Big32(static_cast<uint32_t>(height) << 16 | width));
  return ByteArray(bytes);
}

// Beyond the pixel limit the header still tells its size, for a warning to name; the size a
// picture is taken by stops there.
TEST(PictureSizeTest, TheStatedSizeGoesOnWherePictureSizeOfStops) {
  const struct {
    const char* name;
    ByteArray bytes;
    PictureSize stated;
    bool taken;  // by PictureSizeOf
  } cases[] = {
      {"PNG within the limit", Png(500, 400), {500, 400}, true},
      {"PNG at the limit", PngClaiming(8192, 8192), {8192, 8192}, true},
      {"PNG a row beyond it", PngClaiming(8192, 8193), {8192, 8193}, false},
      {"JPEG beyond it", JpegClaiming(10000, 10000), {10000, 10000}, false},
      {"GIF beyond it", Gif(65535, 65535), {65535, 65535}, false},
      {"BMP beyond it", Bmp(10000, -10000), {10000, 10000}, false},
      {"no picture", ByteArray(std::string("<html>not a picture</html>")), {}, false},
  };
  // 8192×8192 is 67,108,864 pixels and is still taken; one more row pushes it past the limit, so
  // only the stated size stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatedPictureSize(c.bytes), c.stated);
    EXPECT_EQ(PictureSizeOf(c.bytes), c.taken ? c.stated : PictureSize());
  }
}

// A readable PNG gives its size. An unreadable file, a missing file and the empty path each give 0
// for both width and height.
TEST(PictureSizeTest, ImageWidthAndHeightOfFiles) {
  TempFolder temp;
  const GbkText picture = temp.Gbk("图片.png");
  ASSERT_TRUE(FileWrite(picture, Png(500, 400)));
  ASSERT_TRUE(FileWrite(temp.Gbk("文本.png"), ByteArray(std::string("not a picture"))));

  EXPECT_EQ(ImageWidth(picture), 500);
  EXPECT_EQ(ImageHeight(picture), 400);
  for (const GbkText& unreadable : {temp.Gbk("文本.png"), temp.Gbk("没有.png"), temp.Gbk()}) {
    EXPECT_EQ(ImageWidth(unreadable), 0);
    EXPECT_EQ(ImageHeight(unreadable), 0);
  }
}

}  // namespace
