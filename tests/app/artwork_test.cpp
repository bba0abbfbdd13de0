// The built-in pictures: each is compiled in at its stated size, and the ones whose pixels
// handlers or zones depend on have them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/windows/artwork.h"

namespace {

QImage Decoded(const ByteArray& bytes) {
  QImage image;
  image.loadFromData(bytes.Data(), bytes.Length(), "PNG");
  return image;
}

struct PictureSize {
  const char* resource;
  int width, height;
};

class BuiltInPictureSizes : public ::testing::TestWithParam<PictureSize> {};

TEST_P(BuiltInPictureSizes, IsAPngOfItsSize) {
  const ByteArray bytes = BuiltInPicture(GetParam().resource);
  ASSERT_TRUE(bytes.StartsWith("\x89PNG")) << GetParam().resource;
  const QImage image = Decoded(bytes);
  EXPECT_EQ(image.width(), GetParam().width);
  EXPECT_EQ(image.height(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, BuiltInPictureSizes,
    ::testing::Values(PictureSize{artwork::kMainSkin, 653, 653}, PictureSize{artwork::kSelectedTab, 57, 45},
                      PictureSize{artwork::kWindowButtons, 91, 38},
                      PictureSize{artwork::kWindowButtonsMinimise, 91, 38},
                      PictureSize{artwork::kWindowButtonsClose, 91, 38},
                      PictureSize{artwork::kJoinGroupButton, 90, 22}, PictureSize{artwork::kSearchField, 284, 40},
                      PictureSize{artwork::kOpenFavouritesButton, 150, 40},
                      PictureSize{artwork::kChangeFavouritesButton, 150, 40},
                      PictureSize{artwork::kFavouritesTip, 429, 288},
                      PictureSize{artwork::kOpenFileButton, 196, 62},
                      PictureSize{artwork::kNewVersionSkin, 321, 450}, PictureSize{artwork::kDonation, 472, 415}));

TEST(BuiltInPicture, UnknownPathGivesNoBytes) {
  EXPECT_TRUE(BuiltInPicture(":/artwork/no_such_picture.png").IsEmpty());
}

// The tab handlers recognise the selected button by these exact bytes.
TEST(SelectedTabPicture, EveryPixelIsOpaqueLightBlue) {
  const QImage image = Decoded(SelectedTabPicture()).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(57, 45));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(image.pixel(x, y), qRgba(51, 204, 255, 255)) << x << "," << y;
    }
  }
}

// The three states of 关闭组件 light up exactly their own zone (minimise 10<x<34, close
// 58<x<84, both 10<y<32) and agree everywhere else.
TEST(WindowButtonsPictures, EachStateHighlightsOnlyItsZone) {
  const QImage normal = Decoded(WindowButtonsPicture()).convertToFormat(QImage::Format_ARGB32);
  const QImage minimise = Decoded(WindowButtonsMinimisePicture()).convertToFormat(QImage::Format_ARGB32);
  const QImage close = Decoded(WindowButtonsClosePicture()).convertToFormat(QImage::Format_ARGB32);
  struct Probe { QPoint at; QRgb normal, minimise, close; };
  const QRgb white = qRgb(255, 255, 255), blue = qRgb(72, 193, 255), red = qRgb(251, 46, 46);
  const Probe probes[] = {
      {{11, 14}, white, blue, white},   // minimise zone, beside its bar
      {{28, 30}, white, blue, white},
      {{60, 14}, white, white, red},    // close zone, beside its cross
      {{78, 30}, white, white, red},
      {{44, 4}, white, white, white},   // above the middle glyph: no zone
      {{2, 36}, white, white, white},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(testing::Message() << probe.at.x() << "," << probe.at.y());
    EXPECT_EQ(normal.pixel(probe.at), probe.normal);
    EXPECT_EQ(minimise.pixel(probe.at), probe.minimise);
    EXPECT_EQ(close.pixel(probe.at), probe.close);
  }
  // The glyphs are grey in the normal state.
  EXPECT_EQ(normal.pixel(19, 23), qRgb(168, 168, 168));
}

// The tip box that opens the donation window lies where the hover zone expects it:
// drawn inside 10..138 across and 218..273 down, white around it.
TEST(FavouritesTipPicture, TipBoxFillsTheHoverZone) {
  const QImage tip = Decoded(BuiltInPicture(artwork::kFavouritesTip)).convertToFormat(QImage::Format_RGB32);
  const QRgb white = qRgb(255, 255, 255);
  EXPECT_NE(tip.pixel(11, 245), white);   // left edge of the frame
  EXPECT_NE(tip.pixel(137, 245), white);  // right edge
  EXPECT_NE(tip.pixel(74, 219), white);   // top edge
  EXPECT_NE(tip.pixel(74, 272), white);   // bottom edge
  EXPECT_EQ(tip.pixel(7, 245), white);
  EXPECT_EQ(tip.pixel(141, 245), white);
  EXPECT_EQ(tip.pixel(74, 277), white);
}

}  // namespace
