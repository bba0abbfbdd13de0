// Which picture bytes each kind of control can show, and how the plain controls draw them.
#include <QWidget>

#include "runtime/pictures.h"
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

TEST(PictureDecodeTest, ATransparentPngKeepsItsAlpha) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(0, 0, 255, 255));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  const QImage decoded = DecodePlainPicture(runtime_detail::EncodePng(image)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(decoded.pixel(0, 0), qRgba(0, 0, 255, 255));
  EXPECT_EQ(qAlpha(decoded.pixel(1, 0)), 0);
}

constexpr WindowId kWindow = 5;
const ControlDescription kControls[] = {
    {.number = 1, .name = "label", .kind = ControlKind::kLabel, .left = 0, .top = 0, .width = 20, .height = 20,
     .background_colour = 0xFFFFFF},
    {.number = 2, .name = "picbox", .kind = ControlKind::kPicBox, .left = 30, .top = 0, .width = 20, .height = 20},
};
const WindowDescription kDescription = Describe(kWindow, kControls);

class PlainPictureTest : public RuntimeTest {
 protected:
  void SetUp() override {
    Start({&kDescription});
    ASSERT_TRUE(WindowLoad(kWindow));
  }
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

TEST_F(PlainPictureTest, APictureItCannotShowLeavesTheControlEmpty) {
  PropertyWrite(kWindow, 1, Property::kBackgroundPicture, GifOfFrames({1}));
  EXPECT_EQ(Shown(1, QPoint(2, 2)), QColor(Qt::white));
}

}  // namespace
