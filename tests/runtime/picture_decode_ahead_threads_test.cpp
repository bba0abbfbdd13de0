// Pictures decoded ahead on workers and then written into a picture box: the box shows what
// it was given, placed by the picture's own size, whatever was decoded ahead, by whom and when.
#include "runtime/picture_decode_ahead.h"

#include <QColor>
#include <thread>
#include <vector>

#include "runtime/kit_controls.h"
#include "runtime/properties.h"
#include "runtime_fixture.h"
#include "test_pictures.h"

namespace {

constexpr WindowId kWindow = 9;
enum : ControlId { kBox = 1, kLabel };

// The box's inside is 100x100 (a 2-pixel frame).
const ControlDescription kControls[] = {
    {.number = kBox, .name = "box", .kind = ControlKind::kPictureEx, .left = 10, .top = 10, .width = 104,
     .height = 104},
    {.number = kLabel, .name = "label", .kind = ControlKind::kLabel, .left = 0, .top = 0, .width = 10, .height = 10},
};
const WindowDescription kDescription = Describe(kWindow, kControls);

class PictureDecodeAheadTest : public OneWindowTest {
 protected:
  PictureDecodeAheadTest() : OneWindowTest(kDescription) {}
  static runtime_detail::KitPicture& Box() {
    return *dynamic_cast<runtime_detail::KitPicture*>(ControlWidget(kWindow, kBox));
  }
  // The colour shown at the middle of the picture, as the user sees it.
  static QColor ShownCentre() {
    const QImage shown = Box().ShownPicture();
    return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
  }
};

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

struct WriteCase {
  const char* name;
  std::optional<ByteArray> ahead;  // decoded ahead for the box first
  ControlId ahead_for;
  ByteArray written;
  QColor shown;
  QRect area;  // where the picture stands in the box
};

TEST_F(PictureDecodeAheadTest, TheBoxShowsWhatItIsGivenWhateverWasDecodedAhead) {
  const ByteArray wide_red = SolidPicture(400, 200, Qt::red, "JPG");
  const ByteArray blue = SolidPicture(80, 60, Qt::blue, "PNG");
  const ByteArray tall_green = SolidPicture(100, 300, Qt::green, "PNG");
  const WriteCase cases[] = {
      {"the same bytes decoded ahead", wide_red, kBox, wide_red, Qt::red, {2, 27, 100, 50}},
      {"other bytes decoded ahead", blue, kBox, tall_green, Qt::green, {35, 2, 33, 100}},
      {"nothing decoded ahead", std::nullopt, kBox, blue, Qt::blue, {2, 14, 100, 75}},
      {"decoded ahead for a control that is no picture box", blue, kLabel, blue, Qt::blue, {2, 14, 100, 75}},
      {"a GIF, which plays as a movie", GifOfFrames({1, 0}), kBox, GifOfFrames({1, 0}), Qt::blue, {2, 2, 100, 100}},
      {"a GIF decoded ahead again after a still", wide_red, kBox, GifOfFrames({0}), Qt::red, {2, 2, 100, 100}},
  };
  for (const WriteCase& check : cases) {
    if (check.ahead) DecodePictureAhead(kWindow, check.ahead_for, *check.ahead);
    PropertyWrite(kWindow, kBox, Property::kPicture, check.written);
    EXPECT_EQ(PropertyReadBytes(kWindow, kBox, Property::kPicture), check.written) << check.name;
    EXPECT_EQ(Box().PictureArea(), check.area) << check.name;
    EXPECT_TRUE(Near(ShownCentre(), check.shown)) << check.name << ": " << ShownCentre().name().toStdString();
  }
}

TEST_F(PictureDecodeAheadTest, ABoxMadeLargerDecodesItsPictureAgainAtTheNewSize) {
  PropertyWrite(kWindow, kBox, Property::kPicture, SolidPicture(400, 200, Qt::red, "JPG"));
  ControlWidget(kWindow, kBox)->resize(404, 404);
  EXPECT_EQ(Box().PictureArea(), QRect(2, 102, 400, 200));
  const QImage shown = Box().ShownPicture();
  EXPECT_TRUE(Near(shown.pixelColor(399, 199), Qt::red)) << "the corner, drawn from the picture itself";
}

// Workers decode ahead for more pictures than are kept while the window thread writes them:
// each write shows its own picture, whether it found its decode waiting, running, done or
// already dropped.
TEST_F(PictureDecodeAheadTest, PicturesDecodedAheadOnManyThreadsShowInTheirBox) {
  std::vector<ByteArray> pictures;
  std::vector<QColor> colours;
  for (int n = 0; n < 60; ++n) {
    colours.push_back(QColor::fromHsv(n * 6, 255, 255));
    pictures.push_back(SolidPicture(300 + n, 200, colours.back(), n % 2 == 0 ? "JPG" : "PNG"));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int n = t; n < 60; n += 3) DecodePictureAhead(kWindow, kBox, pictures[n]);
    });
  }
  for (int n = 0; n < 60; ++n) {
    PropertyWrite(kWindow, kBox, Property::kPicture, pictures[n]);
    EXPECT_TRUE(Near(ShownCentre(), colours[n])) << n;
  }
  for (std::thread& thread : threads) thread.join();
}

// A write finding its picture still in a worker's hands (a large PNG takes tens of
// milliseconds) decodes it itself after a short wait; the worker's late result is dropped and
// does not stand in for a later write of other bytes.
TEST_F(PictureDecodeAheadTest, AWriteTakesOverADecodeStillRunning) {
  const ByteArray large_red = SolidPicture(4000, 3000, Qt::red, "PNG");
  const ByteArray blue = SolidPicture(80, 60, Qt::blue, "PNG");
  for (int round = 0; round < 3; ++round) {
    DecodePictureAhead(kWindow, kBox, large_red);
    PropertyWrite(kWindow, kBox, Property::kPicture, large_red);
    EXPECT_EQ(Box().PictureArea(), QRect(2, 14, 100, 75)) << round;
    EXPECT_TRUE(Near(ShownCentre(), Qt::red)) << round;
    DecodePictureAhead(kWindow, kBox, blue);
    PropertyWrite(kWindow, kBox, Property::kPicture, blue);
    EXPECT_TRUE(Near(ShownCentre(), Qt::blue)) << round;
  }
}

// The workers do not outlive their work: a process ends only when all its threads have, and
// one at the lowest nice level may wait long for a processor. They come back with the next
// picture, which still shows.
TEST_F(PictureDecodeAheadTest, WorkersEndWhenIdleAndComeBackWithTheNextPicture) {
  for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
    const ByteArray picture = SolidPicture(300, 200, colour, "PNG");
    DecodePictureAhead(kWindow, kBox, picture);
    EXPECT_GT(runtime_detail::DecodingWorkersAlive(), 0);
    ASSERT_TRUE(PumpUntil([] { return runtime_detail::DecodingWorkersAlive() == 0; })) << "the workers stayed";
    PropertyWrite(kWindow, kBox, Property::kPicture, picture);
    EXPECT_TRUE(Near(ShownCentre(), colour)) << colour.name().toStdString();
  }
}

}  // namespace
