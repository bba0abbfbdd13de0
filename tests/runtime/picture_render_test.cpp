// A picture box's picture rendered with a text over it: the size it is shown at, the overlay
// where it stands and nothing else, and a result that, shown again, renders the same.
#include "runtime/picture_render.h"

#include <QImage>

#include "runtime/pictures.h"
#include "runtime_fixture.h"
#include "test_pictures.h"

namespace {

constexpr WindowId kWindow = 7;
enum : ControlId { kPage = 1, kBox, kOverlay, kCover, kLabel };

// The box's inside is 100x100 (a 2-pixel frame); the overlay's text starts 10 pixels into
// the picture and the label runs past its right edge; the cover lies over the box's centre.
const ControlDescription kControls[] = {
    {.number = kPage, .name = "page", .kind = ControlKind::kMinutesboxEx, .left = 5, .top = 5, .width = 300,
     .height = 300},
    {.number = kBox, .name = "box", .kind = ControlKind::kPictureEx, .parent = kPage, .left = 20, .top = 20,
     .width = 104, .height = 104},
    {.number = kOverlay, .name = "overlay", .kind = ControlKind::kLabelEx, .parent = kPage, .left = 32,
     .top = 32, .width = 150, .height = 40, .caption = "字字字字字字", .text_colour = 0xFF0000,
     .font = {"微软雅黑", 26}, .align = TextAlign::kTopLeft},
    {.number = kCover, .name = "cover", .kind = ControlKind::kLabel, .parent = kPage, .left = 60, .top = 90,
     .width = 20, .height = 20, .background_colour = 0x00FF00},
    {.number = kLabel, .name = "label", .kind = ControlKind::kLabel, .left = 0, .top = 0, .width = 10, .height = 10},
};
const WindowDescription kDescription = Describe(kWindow, kControls);

class PictureRenderTest : public OneWindowTest {
 protected:
  PictureRenderTest() : OneWindowTest(kDescription) {}
  static QImage Render(ControlId overlay = kOverlay) {
    return runtime_detail::DecodeKitPicture(PictureRenderWithOverlay(kWindow, kBox, overlay))
        .convertToFormat(QImage::Format_RGB32);
  }
  static int Count(const QImage& image, QRect area, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
  }
};

bool Blue(QRgb pixel) { return qBlue(pixel) > 160 && qRed(pixel) < 100 && qGreen(pixel) < 100; }
bool Green(QRgb pixel) { return qGreen(pixel) > 160 && qRed(pixel) < 100 && qBlue(pixel) < 100; }
bool Grey(QRgb pixel) { return pixel == QColor(Qt::gray).rgb(); }

TEST_F(PictureRenderTest, GivesThePictureAsShownWithTheOverlaysTextWholeOverTheMargins) {
  // 200x100 shown in the 100x100 inside: 100x50, centred, so it starts 25 pixels down.
  PropertyWrite(kWindow, kBox, Property::kPicture, SolidPicture(200, 100, Qt::gray, "PNG"));
  const QImage plain = Render(99);
  ASSERT_EQ(plain.size(), QSize(100, 50)) << "the picture alone, without the margins";
  EXPECT_EQ(Count(plain, plain.rect(), Grey), 100 * 50) << "an unknown overlay draws nothing";

  // The overlay's text starts 15 pixels above the picture, on the margin, and reaches into it:
  // the rendering grows up to take it in, and keeps the picture's width.
  const QImage image = Render();
  ASSERT_EQ(image.width(), 100);
  ASSERT_EQ(image.height(), 15 + 50);
  EXPECT_GT(Count(image, QRect(10, 0, 90, 15), Blue), 20) << "the text over the margin";
  EXPECT_GT(Count(image, QRect(10, 15, 90, 30), Blue), 20) << "the text over the picture";
  EXPECT_EQ(Count(image, QRect(0, 0, 10, image.height()), Blue), 0) << "nothing left of the overlay";
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "the margin shows the box's white ground";
  EXPECT_EQ(Count(image, image.rect(), Green), 0) << "other controls over the box are no part of it";
  EXPECT_EQ(image.pixel(99, 15 + 49), QColor(Qt::gray).rgb()) << "the picture, not the frame, at its corner";
}

// A picture as flat as a line or as thin as a column leaves the text no room: the text comes
// out whole all the same, as over an empty box (but for the few pixels where it crosses the
// picture itself).
TEST_F(PictureRenderTest, TheTextOverAThinPictureComesOutWhole) {
  const int whole = Count(Render(), QRect(0, 0, 100, 100), Blue);
  ASSERT_GT(whole, 100);
  for (const ByteArray& thin : {SolidPicture(5000, 10, Qt::gray, "PNG"), SolidPicture(10, 5000, Qt::gray, "PNG")}) {
    PropertyWrite(kWindow, kBox, Property::kPicture, thin);
    const QImage image = Render();
    EXPECT_NEAR(Count(image, image.rect(), Blue), whole, whole / 50) << image.width() << "x" << image.height();
  }
}

TEST_F(PictureRenderTest, ARenderingShownAgainRendersTheSamePixels) {
  // What fixing a text does again and again: the picture keeps its place and size.
  QImage pattern(300, 300, QImage::Format_RGB32);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) pattern.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  }
  PropertyWrite(kWindow, kBox, Property::kPicture, runtime_detail::EncodePng(pattern));
  PropertyWrite(kWindow, kOverlay, Property::kCaption, GbkText());
  const QImage first = Render();
  ASSERT_EQ(first.size(), QSize(100, 100));
  PropertyWrite(kWindow, kBox, Property::kPicture, runtime_detail::EncodePng(first));
  EXPECT_EQ(Render(), first);
}

TEST_F(PictureRenderTest, AnEmptyOrHiddenBoxAndOtherControls) {
  const QImage empty = Render();
  ASSERT_EQ(empty.size(), QSize(100, 100)) << "an empty box gives the inside of its frame";
  EXPECT_EQ(empty.pixel(5, 90), qRgb(255, 255, 255));
  EXPECT_GT(Count(empty, empty.rect(), Blue), 20);

  PropertyWrite(kWindow, kPage, Property::kVisible, 0);
  PropertyWrite(kWindow, kBox, Property::kPicture, SolidPicture(100, 100, Qt::gray, "PNG"));
  EXPECT_EQ(Render().size(), QSize(100, 100)) << "rendered, not read from the screen";

  EXPECT_EQ(PictureRenderWithOverlay(kWindow, kLabel, kOverlay), ByteArray()) << "not a picture box";
  EXPECT_EQ(PictureRenderWithOverlay(kWindow, 99, kOverlay), ByteArray());
  EXPECT_EQ(PictureRenderWithOverlay(99, kBox, kOverlay), ByteArray());
  PropertyWrite(kWindow, kBox, Property::kWidth, 3);
  EXPECT_EQ(PictureRenderWithOverlay(kWindow, kBox, kOverlay), ByteArray()) << "no room inside the frame";
}

struct AreaCase {
  const char* name;
  ByteArray picture;
  PictureShownArea area;  // in the page's terms; the box stands at 20,20, its inside at 22,22
};

TEST_F(PictureRenderTest, TheAreaWhereTheBoxShowsItsPictureIsWhatIsRenderedOfIt) {
  const AreaCase cases[] = {
      {"wide", SolidPicture(200, 100, Qt::gray, "PNG"), {22, 47, 100, 50, true}},
      {"tall", SolidPicture(50, 100, Qt::gray, "PNG"), {47, 22, 50, 100, true}},
      // Half a pixel high at this width: still a line, not nothing.
      {"a line", SolidPicture(5000, 10, Qt::gray, "PNG"), {22, 71, 100, 1, true}},
      {"a movie", GifOfFrames({0, 1}), {22, 22, 100, 100, true}},
      {"none", ByteArray(), {22, 22, 100, 100, false}},
      {"no picture", ByteArray(std::string("<html>")), {22, 22, 100, 100, false}},
      {"too large", PngClaiming(20000, 20000), {22, 22, 100, 100, false}},
  };
  for (const AreaCase& c : cases) {
    PropertyWrite(kWindow, kBox, Property::kPicture, c.picture);
    const PictureShownArea area = PictureAreaOf(kWindow, kBox);
    EXPECT_EQ(area.left, c.area.left) << c.name;
    EXPECT_EQ(area.top, c.area.top) << c.name;
    EXPECT_EQ(area.width, c.area.width) << c.name;
    EXPECT_EQ(area.height, c.area.height) << c.name;
    EXPECT_EQ(area.shown, c.area.shown) << c.name;
    EXPECT_EQ(area.inside.left, 22) << c.name;
    EXPECT_EQ(area.inside.top, 22) << c.name;
    EXPECT_EQ(area.inside.width, 100) << c.name;
    EXPECT_EQ(area.inside.height, 100) << c.name;
    if (area.shown) {
      EXPECT_EQ(Render(99).size(), QSize(area.width, area.height)) << c.name << ": without a text over it";
    }
  }
  EXPECT_FALSE(PictureAreaOf(kWindow, kLabel).shown) << "not a picture box";
  EXPECT_EQ(PictureAreaOf(kWindow, kLabel).width, 0);
  EXPECT_EQ(PictureAreaOf(99, kBox).width, 0);
}

}  // namespace
