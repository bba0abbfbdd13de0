#include "runtime/services/picture_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_encoders.h"
#include "runtime/services/files.h"
#include "temp_folder.h"

namespace {

std::string Little16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Little32(uint32_t v) { return Little16(static_cast<uint16_t>(v)) + Little16(static_cast<uint16_t>(v >> 16)); }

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

ByteArray Bmp(int32_t width, int32_t height) {
  return ByteArray("BM" + Little32(0) + Little32(0) + Little32(54) + Little32(40) + Little32(static_cast<uint32_t>(width)) +
                   Little32(static_cast<uint32_t>(height)) + Little16(1) + Little16(24) + std::string(24, '\0'));
}

ByteArray OldBmp(uint16_t width, uint16_t height) {
  return ByteArray("BM" + Little32(0) + Little32(0) + Little32(26) + Little32(12) + Little16(width) +
                   Little16(height) + Little16(1) + Little16(24));
}

// Application segments before the frame header, as cameras write them.
ByteArray JpegWithSegmentsFirst() {
  std::string bytes = Jpeg(40, 30).Bytes();
  std::string app1 = std::string("\xFF\xE1", 2) + std::string("\x01\x02", 2) + std::string(256, 'x');
  // then stray bytes and a fill byte before the next marker, which decoders skip
  bytes.insert(2, app1 + std::string("junk\xFF\x00\xFF", 7));
  return ByteArray(bytes);
}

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

TEST(PictureSizeTest, ReadsTheSizeFromTheHeader) {
  for (const SizeCase& c : SizeCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureSizeOf(c.bytes), c.size);
  }
}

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
