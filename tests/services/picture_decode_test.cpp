/*
 * Checks DecodePng and DecodeJpeg against pictures built in memory with the libraries' own
 * encoders. Each PNG case comes from a pixel-source function that returns both the samples the
 * file stores and the straight BGRA the decoder must give. That lets every pixel of a 9 x 7
 * picture be compared across colour types, bit depths, transparency chunks and interlacing. JPEG
 * cases use four flat quadrants and compare only quadrant centres within a tolerance, because
 * compression is lossy. The remaining tests feed cut, damaged, wrong-format or oversized files and
 * expect an empty bitmap.
 */
#include "runtime/services/picture_decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "picture_encoders.h"

namespace {

struct Bgra {
  uint8_t b, g, r, a;
  friend bool operator==(const Bgra&, const Bgra&) = default;
};

// What one pixel stores in the file and what it must decode to.
struct SourcePixel {
  // Samples in PNG order (R, G, B, A, or grey then alpha, or a palette index), before PackRow
  // packs them.
  std::vector<uint16_t> samples;
  Bgra expected;
};
using PixelSource = SourcePixel (*)(uint32_t x, uint32_t y);

// Channel patterns that vary across the picture and wrap at 256 through the cast. At x 8, y 6, Red
// is 224 + 18 = 242 and Alpha is 255 - 160 = 95.
uint8_t Red(uint32_t x, uint32_t y) { return static_cast<uint8_t>(x * 28 + y * 3); }
uint8_t Green(uint32_t, uint32_t y) { return static_cast<uint8_t>(y * 36); }
uint8_t Blue(uint32_t x, uint32_t y) { return static_cast<uint8_t>(x * y * 5); }
uint8_t Alpha(uint32_t x, uint32_t) { return static_cast<uint8_t>(255 - x * 20); }

const png_color kPalette[] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}, {10, 20, 30}};
const png_byte kPaletteAlpha[] = {255, 0, 128};  // the fourth entry has none: opaque

SourcePixel Rgba8(uint32_t x, uint32_t y) {
  return {{Red(x, y), Green(x, y), Blue(x, y), Alpha(x, y)}, {Blue(x, y), Green(x, y), Red(x, y), Alpha(x, y)}};
}
SourcePixel Rgb8(uint32_t x, uint32_t y) {
  return {{Red(x, y), Green(x, y), Blue(x, y)}, {Blue(x, y), Green(x, y), Red(x, y), 255}};
}
SourcePixel Rgb16(uint32_t x, uint32_t y) {
  // Multiplying by 257 repeats the byte in both halves, e.g. 200 becomes 0xC8C8. Reducing to 8
  // bits then gives 200 back, whether the low byte is dropped or the value is scaled.
  auto wide = [](uint8_t v) { return static_cast<uint16_t>(v * 257); };
  return {{wide(Red(x, y)), wide(Green(x, y)), wide(Blue(x, y))}, {Blue(x, y), Green(x, y), Red(x, y), 255}};
}
SourcePixel Grey8(uint32_t x, uint32_t y) {
  uint8_t v = Red(x, y);
  return {{v}, {v, v, v, 255}};
}
SourcePixel GreyZeroTransparent(uint32_t x, uint32_t y) {
  // Every third diagonal is forced to 0, which the tRNS key makes transparent. The expected alpha
  // follows v, so any zero sample counts as transparent.
  uint8_t v = (x + y) % 3 == 0 ? 0 : Red(x, y);
  return {{v}, {v, v, v, static_cast<uint8_t>(v == 0 ? 0 : 255)}};
}
SourcePixel GreyAlpha8(uint32_t x, uint32_t y) {
  uint8_t v = Red(x, y);
  return {{v, Alpha(x, y)}, {v, v, v, Alpha(x, y)}};
}
SourcePixel Grey1(uint32_t x, uint32_t y) {
  // Alternating one-bit samples that decode to black or white.
  uint16_t bit = (x + y) % 2;
  uint8_t v = bit ? 255 : 0;
  return {{bit}, {v, v, v, 255}};
}
SourcePixel Palette(uint32_t x, uint32_t y) {
  // The index runs through all four entries. At x 1, y 1 it is 3, which has no tRNS value, so it
  // decodes to B 30, G 20, R 10, alpha 255.
  uint16_t index = (x + 2 * y) % 4;
  const png_color& c = kPalette[index];
  uint8_t alpha = index < std::size(kPaletteAlpha) ? kPaletteAlpha[index] : 255;
  return {{index}, {c.blue, c.green, c.red, alpha}};
}

struct PngCase {
  const char* name;
  int color_type;
  int bit_depth;
  bool interlaced;
  PixelSource source;
};
void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

const PngCase kPngCases[] = {
    {"RGBA 8", PNG_COLOR_TYPE_RGBA, 8, false, Rgba8},
    {"RGB 8", PNG_COLOR_TYPE_RGB, 8, false, Rgb8},
    {"RGB 16", PNG_COLOR_TYPE_RGB, 16, false, Rgb16},
    {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, Grey8},
    {"grey 8 with transparent key", PNG_COLOR_TYPE_GRAY, 8, false, GreyZeroTransparent},
    {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, GreyAlpha8},
    {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, Grey1},
    {"palette 4 with transparency", PNG_COLOR_TYPE_PALETTE, 4, false, Palette},
    {"palette 8 interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, Palette},
    {"RGBA 8 interlaced", PNG_COLOR_TYPE_RGBA, 8, true, Rgba8},
    {"RGB 16 interlaced", PNG_COLOR_TYPE_RGB, 16, true, Rgb16},
};

constexpr uint32_t kWidth = 9;  // odd sizes reach every interlace pass and a partial byte
constexpr uint32_t kHeight = 7;

// Packs one row as PNG stores it: 16-bit samples high byte first, 8-bit samples as they are, and
// smaller depths from the high bits of each byte down. A new byte starts whenever the used bits
// reach a multiple of 8. At depth 4 the first index shifts left by 4 and the second by 0; at depth
// 1 the ninth pixel sits alone in the top bit of a second byte. bits_used starts at zero for each
// row, so every row begins on a byte boundary.
std::vector<png_byte> PackRow(const PngCase& c, uint32_t y) {
  std::vector<png_byte> row;
  unsigned bits_used = 0;
  for (uint32_t x = 0; x < kWidth; ++x) {
    for (uint16_t sample : c.source(x, y).samples) {
      if (c.bit_depth == 16) {
        row.push_back(static_cast<png_byte>(sample >> 8));
        row.push_back(static_cast<png_byte>(sample));
      } else if (c.bit_depth == 8) {
        row.push_back(static_cast<png_byte>(sample));
      } else {
        if (bits_used % 8 == 0) row.push_back(0);
        row.back() |= static_cast<png_byte>(sample << (8 - c.bit_depth - bits_used % 8));
        bits_used += c.bit_depth;
      }
    }
  }
  return row;
}

ByteArray EncodeCase(const PngCase& c) {
  PngLayout layout{c.color_type, c.bit_depth, c.interlaced, kWidth, kHeight};
  if (c.color_type == PNG_COLOR_TYPE_PALETTE) {
    layout.palette.assign(std::begin(kPalette), std::end(kPalette));
    layout.palette_alpha.assign(std::begin(kPaletteAlpha), std::end(kPaletteAlpha));
  }
  // The source function itself marks the one case that needs the grey-key chunk.
  layout.grey_zero_transparent = c.source == GreyZeroTransparent;
  std::vector<std::vector<png_byte>> rows;
  for (uint32_t y = 0; y < kHeight; ++y) rows.push_back(PackRow(c, y));
  return EncodePng(layout, rows);
}

class DecodePngTest : public testing::TestWithParam<PngCase> {};

TEST_P(DecodePngTest, GivesStraightBgraRows) {
  const PngCase& c = GetParam();
  SCOPED_TRACE(c.name);
  const ByteArray file = EncodeCase(c);
  ASSERT_FALSE(file.IsEmpty());
  const PictureBitmap picture = DecodePng(file);
  ASSERT_FALSE(picture.IsEmpty());
  EXPECT_EQ(picture.format, PixelFormat::kBgra32);
  ASSERT_EQ(picture.width, static_cast<int32_t>(kWidth));
  ASSERT_EQ(picture.height, static_cast<int32_t>(kHeight));
  // Rows are packed tight: four bytes per pixel, no padding.
  ASSERT_EQ(picture.stride, static_cast<int32_t>(kWidth * 4));
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint8_t* p = picture.Row(static_cast<int32_t>(y)) + x * 4;
      // source is called again here for the expected value, so it must depend only on x and y.
      EXPECT_EQ((Bgra{p[0], p[1], p[2], p[3]}), c.source(x, y).expected) << "at " << x << "," << y;
    }
  }
}

// Tests are named by index because the case names contain spaces, which test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Cases, DecodePngTest, testing::ValuesIn(kPngCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Quadrants of one colour each, so compression leaves their centres close to the colour.
struct Rgb {
  uint8_t r, g, b;
};
const Rgb kQuadrants[] = {{230, 20, 20}, {20, 200, 40}, {30, 40, 220}, {250, 250, 250}};
constexpr uint32_t kJpegWidth = 34;  // rows of 102 bytes: the stride pads them to 104
constexpr uint32_t kJpegHeight = 32;

Rgb QuadrantColour(uint32_t x, uint32_t y, bool grey) {
  // The index is 1 for the right half plus 2 for the bottom half: (20, 5) gives 1, green, and (20,
  // 20) gives 3, near-white.
  Rgb c = kQuadrants[(x >= kJpegWidth / 2) + 2 * (y >= kJpegHeight / 2)];
  // Grey cases use the red value in all three channels, matching the single sample the encoder
  // stores.
  return grey ? Rgb{c.r, c.r, c.r} : c;
}

struct JpegCase {
  const char* name;
  J_COLOR_SPACE space;
  int components;
  bool progressive;
};
void PrintTo(const JpegCase& c, std::ostream* out) { *out << c.name; }

const JpegCase kJpegCases[] = {
    {"colour", JCS_RGB, 3, false},
    {"colour progressive", JCS_RGB, 3, true},
    {"grey", JCS_GRAYSCALE, 1, false},
    {"CMYK with the Adobe marker", JCS_CMYK, 4, false},
};

ByteArray EncodeCase(const JpegCase& c) {
  std::vector<uint8_t> samples;
  for (uint32_t y = 0; y < kJpegHeight; ++y) {
    for (uint32_t x = 0; x < kJpegWidth; ++x) {
      Rgb colour = QuadrantColour(x, y, c.space == JCS_GRAYSCALE);
      if (c.space == JCS_GRAYSCALE) {
        samples.push_back(colour.r);
      } else if (c.space == JCS_CMYK) {
        // Adobe programs store ink inverted: with no black, the stored C, M, Y are R, G, B.
        samples.insert(samples.end(), {colour.r, colour.g, colour.b, 255});
      } else {
        samples.insert(samples.end(), {colour.r, colour.g, colour.b});
      }
    }
  }
  return EncodeJpeg({c.space, c.components, kJpegWidth, kJpegHeight, c.progressive}, samples);
}

class DecodeJpegTest : public testing::TestWithParam<JpegCase> {};

TEST_P(DecodeJpegTest, GivesPaddedBgrRows) {
  const JpegCase& c = GetParam();
  SCOPED_TRACE(c.name);
  const PictureBitmap picture = DecodeJpeg(EncodeCase(c));
  ASSERT_FALSE(picture.IsEmpty());
  EXPECT_EQ(picture.format, PixelFormat::kBgr24);
  ASSERT_EQ(picture.width, static_cast<int32_t>(kJpegWidth));
  ASSERT_EQ(picture.height, static_cast<int32_t>(kJpegHeight));
  // 34 pixels of 3 bytes make 102, and the stride rounds that up to the next multiple of 4.
  ASSERT_EQ(picture.stride, 104);
  // The last row also carries its padding in the buffer.
  ASSERT_EQ(picture.pixels.size(), 104u * kJpegHeight);
  // The quarter points fall inside each quadrant (x 8 and 25, y 8 and 24), away from the borders
  // where compression blurs the colours.
  for (uint32_t y : {kJpegHeight / 4, kJpegHeight * 3 / 4}) {
    for (uint32_t x : {kJpegWidth / 4, kJpegWidth * 3 / 4}) {
      const uint8_t* p = picture.Row(static_cast<int32_t>(y)) + x * 3;
      const Rgb want = QuadrantColour(x, y, c.space == JCS_GRAYSCALE);
      // A difference of up to 6 is allowed for lossy compression.
      EXPECT_NEAR(p[0], want.b, 6) << "blue at " << x << "," << y;
      EXPECT_NEAR(p[1], want.g, 6) << "green at " << x << "," << y;
      EXPECT_NEAR(p[2], want.r, 6) << "red at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeJpegTest, testing::ValuesIn(kJpegCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// substr clamps, so a length past the end keeps every byte.
ByteArray Cut(const ByteArray& bytes, std::size_t length) { return ByteArray(bytes.Bytes().substr(0, length)); }

ByteArray FlipByte(ByteArray bytes, std::size_t at) {
  // XOR with 0x55 always changes the byte.
  bytes.MutableBytes()[at] = static_cast<char>(bytes.MutableBytes()[at] ^ 0x55);
  return bytes;
}

// Halfway into the data of the first scan: after its header, before the next marker.
ByteArray CutInScanData(const ByteArray& jpeg) {
  const std::string& bytes = jpeg.Bytes();
  // The start-of-scan marker. The two bytes after it give the header length, which counts those
  // two bytes, so the data begins 2 + length bytes after the marker.
  const std::size_t header = bytes.find("\xFF\xDA");
  const std::size_t data = header + 2 + ((static_cast<uint8_t>(bytes[header + 2]) << 8) | static_cast<uint8_t>(bytes[header + 3]));
  std::size_t end = data;
  while (!(static_cast<uint8_t>(bytes[end]) == 0xFF && bytes[end + 1] != 0)) ++end;
  return Cut(jpeg, data + (end - data) / 2);
}

// A JPEG whose frame header announces the given size (the data behind it is for 34 x 32).
ByteArray WithJpegSize(ByteArray bytes, uint16_t width, uint16_t height) {
  std::string& b = bytes.MutableBytes();
  // Only a baseline frame header has this marker, so the input must be non-progressive. After the
  // marker come two length bytes and one precision byte, then height and width, each high byte
  // first.
  std::size_t sof = b.find("\xFF\xC0");
  b[sof + 5] = static_cast<char>(height >> 8), b[sof + 6] = static_cast<char>(height);
  b[sof + 7] = static_cast<char>(width >> 8), b[sof + 8] = static_cast<char>(width);
  return bytes;
}

TEST(DecodePictureTest, BrokenPngGivesNothing) {
  // Cuts at 8 and 33 stop right after the 8-byte signature and after the 25-byte IHDR chunk. Byte
  // 17 lies inside the IHDR data, and size - 20 lies before the closing 12-byte IEND chunk, so
  // each flip breaks the check value of a chunk.
  const ByteArray good = EncodeCase(kPngCases[0]);
  const struct {
    const char* name;
    ByteArray bytes;
  } cases[] = {
      {"empty", ByteArray()},
      {"not a picture", ByteArray(std::string("hello, this is text, not a picture at all"))},
      {"signature only", Cut(good, 8)},
      {"header only", Cut(good, 33)},
      {"cut in the data", Cut(good, good.Bytes().size() / 2)},
      {"damaged header", FlipByte(good, 17)},
      {"damaged data", FlipByte(good, good.Bytes().size() - 20)},
      {"a JPEG", EncodeCase(kJpegCases[0])},
  };
  // Every case, the JPEG included, must give an empty bitmap rather than a partial one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodePng(c.bytes).IsEmpty());
  }
}

TEST(DecodePictureTest, BrokenJpegGivesNothing) {
  // A 65000 x 65000 header in a small file demands a huge bitmap. Cuts inside the scan data, both
  // baseline and progressive, must be refused rather than half decoded.
  const ByteArray good = EncodeCase(kJpegCases[0]);
  const ByteArray progressive = EncodeCase(kJpegCases[1]);
  const struct {
    const char* name;
    ByteArray bytes;
  } cases[] = {
      {"empty", ByteArray()},
      {"not a picture", ByteArray(std::string("hello, this is text, not a picture at all"))},
      {"start marker only", Cut(good, 2)},
      {"cut in the header", Cut(good, 100)},
      {"cut in the data", CutInScanData(good)},
      {"progressive cut in the data", CutInScanData(progressive)},
      {"too large to decode", WithJpegSize(good, 65000, 65000)},
      {"a PNG", EncodeCase(kPngCases[0])},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodeJpeg(c.bytes).IsEmpty());
  }
}

TEST(DecodePictureTest, JpegWithoutItsEndMarkerIsComplete) {
  for (const JpegCase& c : {kJpegCases[0], kJpegCases[1]}) {
    SCOPED_TRACE(c.name);
    const ByteArray good = EncodeCase(c);
    // The encoder ends the file with the end-of-image marker, so cutting two bytes removes exactly
    // that marker.
    ASSERT_TRUE(good.Bytes().ends_with("\xFF\xD9"));
    const PictureBitmap complete = DecodeJpeg(good);
    const PictureBitmap without_end = DecodeJpeg(Cut(good, good.Bytes().size() - 2));
    ASSERT_FALSE(without_end.IsEmpty());
    // Same pixels as the whole file: a missing end marker alone is no error, unlike the cuts
    // inside scan data above.
    EXPECT_EQ(without_end.pixels, complete.pixels);
  }
}

TEST(DecodePictureTest, PngLargerThanTheLimitIsRefusedBeforeDecoding) {
  // A real, well-formed PNG: a little over 64 megapixels of 1-bit black packs into a few KB.
  const uint32_t side = 8193;
  // Each row is (8193 + 7) / 8 = 1025 zero bytes; 8193 squared is 67,125,249 pixels.
  std::vector<std::vector<png_byte>> rows(side, std::vector<png_byte>((side + 7) / 8, 0));
  const ByteArray bomb = EncodePng({PNG_COLOR_TYPE_GRAY, 1, false, side, side}, rows);
  ASSERT_FALSE(bomb.IsEmpty());
  // The file stays small, so the refusal must come from the announced size, not from the file's
  // length.
  ASSERT_LT(bomb.Length(), 200000);
  EXPECT_TRUE(DecodePng(bomb).IsEmpty());
}

}  // namespace
