// DonationWindow: opened by the mouse over the tip button of 收藏_打赏图片框, centred on
// MainWindow, never stacked, closed by a press in it and by the loss of the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/frame/donation.h"
#include "chrome_fixture.h"
#include "tests/support/pump.h"

namespace {

// Each case shows the 收藏夹 page and hides it again at the end, so the next case starts with it
// hidden.
class Donation : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    PropertyWrite(MainWindow, 收藏夹, Property::kVisible, 1);
  }
  void TearDown() override {
    PropertyWrite(MainWindow, 收藏夹, Property::kVisible, 0);
    ChromeTest::TearDown();
  }

  // The mouse moves to x,y in the picture's own coordinates and the picture reports it.
  static void HoverPicture(int x, int y) {
    QWidget* picture = ControlWidget(MainWindow, 收藏_打赏图片框);
    // The cursor is moved to the same point on the screen, mapped to global coordinates, that the
    // simulated move then reports in the picture's own coordinates.
    PlaceMouse(picture->mapToGlobal(QPoint(x, y)).x(), picture->mapToGlobal(QPoint(x, y)).y());
    SimulateMouseMove(MainWindow, 收藏_打赏图片框, x, y);
  }

  // Counts visible top-level widgets of 472x415, the donation window's size. Any other visible
  // top-level window of that size would be counted too.
  static int DonationWindowsShown() {
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->size() == QSize(472, 415)) ++shown;
    }
    return shown;
  }
};

TEST_F(Donation, OpensOnlyWithTheMouseStrictlyInsideTheTipButton) {
  struct Point {
    int x, y;
    bool opens;
  };
  // These points bracket the tip button. Opening takes x from 11 to 140 and y from 221 to 272.
  // Each point one step outside an edge (10, 141, 220, 273) must leave it closed.
  for (const Point& point : {Point{10, 250, false}, Point{11, 250, true}, Point{140, 250, true},
                             Point{141, 250, false}, Point{11, 220, false}, Point{11, 221, true},
                             Point{11, 272, true}, Point{11, 273, false}}) {
    SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
    // Destroying the window first means each point is judged on its own, not by a window an
    // earlier point opened.
    WindowDestroy(DonationWindow);
    HoverPicture(point.x, point.y);
    EXPECT_EQ(WindowIsLoaded(DonationWindow), point.opens);
  }
}

// The move from x 10 to x 11 opens it, centred: 50 + (653 - 472) / 2 = 140.5 and
// 50 + (653 - 415) / 2 = 169; truncation is toward zero, so -10 + 90.5 gives 80.
TEST_F(Donation, OpensAtTheMoveIntoTheButtonCentredOnMainWindow) {
  struct Place {
    int main_left, main_top, left, top;
  };
  for (const Place& place : {Place{50, 50, 140, 169}, Place{-10, -10, 80, 109}}) {
    SCOPED_TRACE(testing::Message() << "MainWindow at " << place.main_left << "," << place.main_top);
    WindowDestroy(DonationWindow);
    WindowMove(MainWindow, place.main_left, place.main_top);
    // A hover at x 10 comes first, so the window opens on the move into the button and not on a
    // first hover.
    HoverPicture(10, 250);
    EXPECT_FALSE(WindowIsLoaded(DonationWindow));
    HoverPicture(11, 250);
    ASSERT_TRUE(WindowIsLoaded(DonationWindow));
    EXPECT_EQ(Read(DonationWindow, kWindowItself, Property::kLeft), place.left);
    EXPECT_EQ(Read(DonationWindow, kWindowItself, Property::kTop), place.top);
  }
}

TEST_F(Donation, HoveringAgainWhileItIsOpenDoesNotStackASecondOne) {
  HoverPicture(11, 250);
  ASSERT_TRUE(WindowIsLoaded(DonationWindow));
  QWidget* first = ControlWidget(DonationWindow, kWindowItself);
  // Moving it off the centre lets the left check tell a window left in place from one loaded and
  // centred again.
  WindowMove(DonationWindow, 300, 30);
  HoverPicture(12, 250);
  EXPECT_EQ(ControlWidget(DonationWindow, kWindowItself), first);
  EXPECT_EQ(Read(DonationWindow, kWindowItself, Property::kLeft), 300) << "not loaded and centred again";
  EXPECT_EQ(DonationWindowsShown(), 1);
}

TEST_F(Donation, APressInItClosesIt) {
  HoverPicture(11, 250);
  ASSERT_TRUE(WindowIsLoaded(DonationWindow));
  // The point 200,200 lies inside the 472x415 window.
  SimulateLeftPress(DonationWindow, kWindowItself, 200, 200);
  EXPECT_FALSE(WindowIsLoaded(DonationWindow));
  EXPECT_TRUE(WindowIsLoaded(MainWindow));
}

TEST_F(Donation, LosingTheFocusClosesIt) {
  HoverPicture(11, 250);
  ASSERT_TRUE(WindowIsLoaded(DonationWindow));
  QWidget* donation = ControlWidget(DonationWindow, kWindowItself);
  // Until the window system has given it the focus, activating MainWindow would be no loss of
  // focus.
  ASSERT_TRUE(PumpUntil([donation] { return donation->isActiveWindow(); }))
      << "the window system never gave it the focus";
  PlaceMouse(kParkX, kParkY);
  ControlWidget(MainWindow, kWindowItself)->activateWindow();
  EXPECT_TRUE(PumpUntil([] { return !WindowIsLoaded(DonationWindow); })) << "it stayed without the focus";
}

TEST_F(Donation, GoesWithMainWindow) {
  HoverPicture(11, 250);
  ASSERT_TRUE(WindowIsLoaded(DonationWindow));
  // Destroying MainWindow must take DonationWindow with it.
  WindowDestroy(MainWindow);
  EXPECT_FALSE(WindowIsLoaded(DonationWindow));
}

}  // namespace
