// Which picture bytes each kind of control can show, and how the plain controls draw them.
#include <zlib.h>

#include <QWidget>
#include <cstdlib>

#include "log_capture.h"
#include "runtime/picture_render.h"
#include "runtime/pictures.h"
#include "runtime/services/picture_size.h"
#include "runtime_fixture.h"
#include "test_pictures.h"

namespace {

using runtime_detail::DecodeKitPicture;
using runtime_detail::DecodePlainPicture;

struct DecodeCase {
  const char* name;
  ByteArray bytes;
  bool plain_shows;  // Label and PicBox: PNG and JPEG only
  bool kit_shows;    // PictureEx, WindowEx: GIF, JPEG, PNG and BMP
};

TEST(PictureDecodeTest, EachKindShowsItsFormatsAndNothingElse) {
  const ByteArray png = SolidPicture(3, 2, Qt::red, "PNG");
  const DecodeCase cases[] = {
      {"PNG", png, true, true},
      {"JPEG", SolidPicture(8, 8, Qt::red, "JPG"), true, true},
      {"BMP", SolidPicture(3, 2, Qt::red, "BMP"), false, true},
      {"GIF", GifOfFrames({0}), false, true},
      {"text", ByteArray(std::string("not a picture")), false, false},
      {"nothing", ByteArray(), false, false},
      {"cut PNG", png.Left(30), false, false},
  };
  for (const DecodeCase& check : cases) {
    const QImage plain = DecodePlainPicture(check.bytes);
    const QImage kit = DecodeKitPicture(check.bytes);
    EXPECT_EQ(!plain.isNull(), check.plain_shows) << check.name;
    EXPECT_EQ(!kit.isNull(), check.kit_shows) << check.name;
    for (const QImage& image : {plain, kit}) {
      if (image.isNull()) continue;
      const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
      EXPECT_GT(centre.red(), 230) << check.name;
      EXPECT_LT(centre.green() + centre.blue(), 40) << check.name;
    }
  }
}

struct FitCase {
  const char* name;
  ByteArray bytes;
  QSize fit;
  QSize decoded;  // 0x0 for a picture that decodes to nothing
  QSize full;
};

TEST(PictureDecodeTest, AStillPictureShownAtHalfOrLessDecodesAtTheSizeShown) {
  using runtime_detail::DecodeKitPictureToFit;
  const FitCase cases[] = {
      {"JPEG larger than the fit", SolidPicture(400, 200, Qt::red, "JPG"), {100, 100}, {100, 50}, {400, 200}},
      {"PNG taller than the fit", SolidPicture(200, 400, Qt::red, "PNG"), {100, 100}, {50, 100}, {200, 400}},
      {"BMP shown at half", SolidPicture(200, 40, Qt::red, "BMP"), {100, 100}, {100, 20}, {200, 40}},
      {"shown above half decodes whole", SolidPicture(150, 20, Qt::red, "JPG"), {100, 100}, {150, 20}, {150, 20}},
      {"a thread of a picture keeps a pixel", SolidPicture(3, 1000, Qt::red, "PNG"), {100, 100}, {1, 100}, {3, 1000}},
      {"within the fit", SolidPicture(50, 80, Qt::red, "JPG"), {100, 100}, {50, 80}, {50, 80}},
      {"no fit decodes whole", SolidPicture(400, 200, Qt::red, "JPG"), QSize(), {400, 200}, {400, 200}},
      {"an empty fit decodes whole", SolidPicture(400, 200, Qt::red, "PNG"), {0, 0}, {400, 200}, {400, 200}},
      {"GIF", GifOfFrames({0}), {2, 2}, {2, 2}, {4, 4}},
      {"text", ByteArray(std::string("not a picture")), {100, 100}, {0, 0}, QSize()},
  };
  for (const FitCase& check : cases) {
    const runtime_detail::FittedPicture picture = DecodeKitPictureToFit(check.bytes, check.fit);
    EXPECT_EQ(picture.image.size(), check.decoded) << check.name;
    if (picture.image.isNull()) continue;
    EXPECT_EQ(picture.full_size, check.full) << check.name;
    const QColor centre = picture.image.pixelColor(picture.image.width() / 2, picture.image.height() / 2);
    EXPECT_GT(centre.red(), 230) << check.name;
    EXPECT_LT(centre.green() + centre.blue(), 40) << check.name;
  }
}

TEST(PictureDecodeTest, ATransparentPngKeepsItsAlpha) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(0, 0, 255, 255));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  const QImage decoded = DecodePlainPicture(runtime_detail::EncodePng(image)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(decoded.pixel(0, 0), qRgba(0, 0, 255, 255));
  EXPECT_EQ(qAlpha(decoded.pixel(1, 0)), 0);
}

// Bytes a gallery may send as a picture: cut short, lying about their size, or no picture.
struct HostileCase {
  const char* name;
  ByteArray bytes;
  bool refused;  // no box may decode it; the others show nothing or the part that decodes
};

std::vector<HostileCase> HostileCases() {
  const ByteArray png = SolidPicture(40, 40, Qt::red, "PNG");
  const ByteArray jpeg = SolidPicture(40, 40, Qt::red, "JPG");
  const ByteArray gif = GifOfFrames({0, 1});
  return {
      {"PNG cut in half", png.Left(png.Length() / 2), false},
      {"JPEG cut in half", jpeg.Left(jpeg.Length() / 2), false},
      {"GIF cut in its second frame", gif.Left(gif.Length() - 10), false},
      {"GIF cut in its header", gif.Left(9), true},
      {"GIF claiming 30000x30000", GifClaiming(30000, 30000), true},
      {"PNG claiming 30000x30000", PngClaiming(30000, 30000), true},
      {"zero bytes", ByteArray(), true},
      {"an HTML page", ByteArray(std::string("<html><body>404 Not Found</body></html>")), true},
      // Text that Qt's own decoders read as pictures, small or of any claimed size.
      {"PBM text", ByteArray(std::string("P1\n2 2\n0 1\n1 0\n")), true},
      {"XBM text", ByteArray(std::string("#define a_width 8\n#define a_height 1\nstatic char a_bits[] = {0x55};\n")), true},
      {"PPM text claiming 4000x4000", ByteArray(std::string("P6\n4000 4000\n255\nabc")), true},
      {"XPM text claiming 4000x4000",
       ByteArray(std::string("/* XPM */\nstatic char *a[] = {\"4000 4000 1 1\", \"  c None\"};\n")), true},
  };
}

TEST(PictureDecodeTest, HostileBytesDecodeToNothingOrToWhatTheirHeaderStates) {
  for (const HostileCase& check : HostileCases()) {
    SCOPED_TRACE(check.name);
    for (const QImage& image : {DecodePlainPicture(check.bytes), DecodeKitPicture(check.bytes)}) {
      if (check.refused) {
        EXPECT_TRUE(image.isNull());
      } else if (!image.isNull()) {
        EXPECT_LE(int64_t{image.width()} * image.height(), 40 * 40);
      }
    }
  }
}

constexpr WindowId kWindow = 5;
const ControlDescription kControls[] = {
    {.number = 1, .name = "label", .kind = ControlKind::kLabel, .left = 0, .top = 0, .width = 20, .height = 20,
     .background_colour = 0xFFFFFF},
    {.number = 2, .name = "picbox", .kind = ControlKind::kPicBox, .left = 30, .top = 0, .width = 20, .height = 20},
    {.number = 3, .name = "picture", .kind = ControlKind::kPictureEx, .left = 60, .top = 0, .width = 20, .height = 20},
};
const WindowDescription kDescription = Describe(kWindow, kControls);

class PlainPictureTest : public OneWindowTest {
 protected:
  PlainPictureTest() : OneWindowTest(kDescription) {}
  static QColor Shown(ControlId control, QPoint at) {
    return ControlWidget(kWindow, control)->grab().toImage().pixelColor(at);
  }
};

TEST_F(PlainPictureTest, APictureIsDrawnAtItsOwnSizeFromTheTopLeftCorner) {
  PropertyWrite(kWindow, 1, Property::kBackgroundPicture, SolidPicture(10, 5, Qt::blue, "PNG"));
  EXPECT_EQ(Shown(1, QPoint(9, 4)), QColor(Qt::blue));
  EXPECT_EQ(Shown(1, QPoint(15, 15)), QColor(Qt::white)) << "not stretched; the background shows beside it";
  PropertyWrite(kWindow, 2, Property::kPicture, SolidPicture(16, 16, Qt::blue, "JPG"));
  const QColor jpeg = Shown(2, QPoint(8, 8));
  EXPECT_GT(jpeg.blue(), 230);
  EXPECT_LT(jpeg.red() + jpeg.green(), 40);
}

// Every box a handler may hand downloaded bytes to, as a list tab does with each of its eight.
TEST_F(PlainPictureTest, EveryBoxTakesHostileBytesAndShowsNothingForThoseItRefuses) {
  for (const HostileCase& check : HostileCases()) {
    SCOPED_TRACE(check.name);
    for (ControlId box : {ControlId{2}, ControlId{3}}) {
      PropertyWrite(kWindow, box, Property::kPicture, check.bytes);
      EXPECT_EQ(PropertyReadBytes(kWindow, box, Property::kPicture), check.bytes) << "kept as sent";
      const QImage shown = ControlWidget(kWindow, box)->grab().toImage();
      if (check.refused) {
        EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::white));
      }
    }
  }
}

TEST_F(PlainPictureTest, APictureItCannotShowLeavesTheControlEmpty) {
  PropertyWrite(kWindow, 1, Property::kBackgroundPicture, GifOfFrames({1}));
  EXPECT_EQ(Shown(1, QPoint(2, 2)), QColor(Qt::white));
}

// A PNG of one colour with 8-bit samples, compressed as it is made a row at a time, so that a
// picture of the largest size takes a few hundred kilobytes and no memory of its size to make.
// sample: one pixel's bytes as the colour type stores them.
ByteArray SolidPng(uint32_t width, uint32_t height, uint8_t colour_type, const std::string& sample) {
  auto big32 = [](uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return big32(static_cast<uint32_t>(data.size())) + body + big32(static_cast<uint32_t>(crc));
  };
  std::string row(1, '\0');  // filter: none
  for (uint32_t x = 0; x < width; ++x) row += sample;
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, 1), Z_OK);
  std::string data;
  char out[1 << 16];
  for (uint32_t y = 0; y < height; ++y) {
    stream.next_in = reinterpret_cast<Bytef*>(row.data());
    stream.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      result = deflate(&stream, flush);
      data.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
  }
  deflateEnd(&stream);
  const std::string header =
      big32(width) + big32(height) + std::string{'\x08', static_cast<char>(colour_type), '\0', '\0', '\0'};
  return ByteArray("\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", ""));
}

// The program's own limit on a picture's pixels decides alone, for every kind of picture: a
// reader that counts bytes (Qt's counts them at the depth it decodes to) must not refuse a
// picture within it. One picture of each kind at the limit is decoded, so the case takes a
// few seconds and a picture's worth of memory at a time.
class PictureLimitTest : public PlainPictureTest {};

TEST_F(PictureLimitTest, APictureOfTheLargestSizeShowsInEachKindAndOneRowMoreIsRefusedAlike) {
  constexpr uint32_t kSide = 8192;
  static_assert(int64_t{kSide} * kSide == kMaxPicturePixels);
  constexpr ControlId kBox = 3;
  const struct {
    const char* name;
    ByteArray at_limit, past_limit;
    QColor shown;        // invalid: not looked at
    const char* format;  // as the warning names it
  } cases[] = {
      {"grey PNG", SolidPng(kSide, kSide, 0, "\x80"), PngClaiming(kSide, kSide + 1, 0), QColor(128, 128, 128), "PNG"},
      {"colour PNG", SolidPng(kSide, kSide, 2, "\x20\x80\xf0"), PngClaiming(kSide, kSide + 1, 2),
       QColor(32, 128, 240), "PNG"},
      {"PNG with alpha", SolidPng(kSide, kSide, 6, "\x20\x80\xf0\x80"), PngClaiming(kSide, kSide + 1, 6),
       QColor(144, 192, 248), "PNG"},  // half over the box's white
      {"GIF, which Qt's reader decodes", GifClaiming(kSide, kSide), GifClaiming(kSide, kSide + 1), QColor(), "GIF"},
  };
  LogCapture capture(LogCapture::Categories::kEvery);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureSizeOf(c.at_limit), (PictureSize{kSide, kSide}));
    PropertyWrite(kWindow, kBox, Property::kPicture, c.at_limit);
    EXPECT_TRUE(PictureAreaOf(kWindow, kBox).shown);
    if (c.shown.isValid()) {
      const QColor centre = Shown(kBox, QPoint(10, 10));
      EXPECT_LE(std::abs(centre.red() - c.shown.red()) + std::abs(centre.green() - c.shown.green()) +
                    std::abs(centre.blue() - c.shown.blue()),
                6)
          << centre.name().toStdString();
    }
    const std::vector<LoggedLine> lines = LogCapture::Take();
    EXPECT_TRUE(lines.empty()) << lines.front().category << ": " << lines.front().text;
    PropertyWrite(kWindow, kBox, Property::kPicture, ByteArray());

    EXPECT_EQ(PictureSizeOf(c.past_limit), PictureSize());
    PropertyWrite(kWindow, kBox, Property::kPicture, c.past_limit);
    EXPECT_FALSE(PictureAreaOf(kWindow, kBox).shown);
    // Told as too large, once, not as bytes that are no picture.
    EXPECT_EQ(ExpectOneWarning(LogCapture::Take(), "memefinder.pictures"),
              std::string("a picture box got a ") + c.format +
                  " picture of 8192x8193 pixels, too large for the limit of 67108864 pixels; it stays blank");
  }
}

}  // namespace
