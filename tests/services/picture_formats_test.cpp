// The format table: every row's signatures are taken as its format and read by its own
// readers, and the marks that choose those readers tell the formats apart.
#include "runtime/services/picture_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_encoders.h"
#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_size.h"

namespace {

constexpr PictureSize kSampleSize{5, 3};

std::string Little16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Little32(uint32_t v) { return Little16(static_cast<uint16_t>(v)) + Little16(static_cast<uint16_t>(v >> 16)); }

ByteArray Jpeg() { return EncodeJpeg({JCS_GRAYSCALE, 1, 5, 3}, std::vector<uint8_t>(5 * 3, 128)); }

// A kSampleSize picture of the format; empty for a format given no sample yet, which fails
// the test of its row.
ByteArray SampleOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return EncodePng({PNG_COLOR_TYPE_GRAY, 8, false, 5, 3}, std::vector(3, std::vector<png_byte>(5, 0)));
    case PictureFormat::kJpeg: return Jpeg();
    case PictureFormat::kGif: return ByteArray("GIF89a" + Little16(5) + Little16(3) + std::string("\xF7\x00\x00", 3));
    case PictureFormat::kBmp:
      return ByteArray("BM" + Little32(0) + Little32(0) + Little32(54) + Little32(40) + Little32(5) + Little32(3) +
                       Little16(1) + Little16(24) + std::string(24, '\0') + std::string(3 * 16, '\0'));
    case PictureFormat::kNone: break;
  }
  return ByteArray();
}

TEST(PictureFormatsTest, EachSignatureIsTakenAsItsFormatAndReadByItsReaders) {
  for (const PictureFormatRow& row : PictureFormats()) {
    for (std::string_view signature : row.signatures) {
      if (signature.empty()) continue;
      SCOPED_TRACE(testing::Message() << row.reader_format << ", signature of " << signature.size() << " bytes");
      std::string bytes = SampleOf(row.format).Bytes();
      ASSERT_GE(bytes.size(), signature.size()) << "no sample picture of this format";
      bytes.replace(0, signature.size(), signature);  // the sample under each of its signatures
      const ByteArray picture(bytes);
      const AcceptedPicture accepted = AcceptPicture(picture);
      EXPECT_EQ(accepted.format, row.format);
      EXPECT_EQ(accepted.size, kSampleSize);
      EXPECT_EQ(FormatByMark(picture), &row);
      if (row.decode != nullptr) {
        const PictureBitmap decoded = row.decode(picture);
        EXPECT_EQ((PictureSize{decoded.width, decoded.height}), kSampleSize);
      }
    }
  }
}

TEST(PictureFormatsTest, NoMarkBeginsAnotherSoNoPictureIsTakenAsTwoFormats) {
  for (const PictureFormatRow& row : PictureFormats()) {
    for (const PictureFormatRow& other : PictureFormats()) {
      if (&row == &other) continue;
      EXPECT_FALSE(other.mark.starts_with(row.mark)) << row.reader_format << " begins " << other.reader_format;
    }
  }
}

// Where mark and signature differ in what they take: the program's own readers go by a JPEG's
// start marker alone, a box asks for the next marker right after it.
TEST(PictureFormatsTest, AJpegWithStrayBytesAfterItsStartMarkerIsReadButNotTakenByABox) {
  std::string bytes = Jpeg().Bytes();
  bytes.insert(2, "junk");
  const ByteArray picture(bytes);
  EXPECT_EQ(PictureSizeOf(picture), kSampleSize);
  EXPECT_FALSE(DecodeJpeg(picture).IsEmpty());
  EXPECT_FALSE(AcceptPicture(picture).Accepted());
}

}  // namespace
