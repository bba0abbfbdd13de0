// Docking at the screen's top edge: which tops and mouse places hide MainWindow, the tops
// of both slides step by step, the strip, and the reveal.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "app/frame/top_edge_dock.h"
#include "app/windows/artwork.h"
#include "chrome_fixture.h"
#include "tests/support/pump.h"

namespace {

// Every strip check and mouse place below is reckoned from this left; kMouseY lies inside the
// window's height, so kLeft - 1 at that height is just outside its left edge.
constexpr int kLeft = 100;  // MainWindow's left in these tests
constexpr int kMouseY = 300;

class TopEdgeDock : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    // Each flush of MainWindow appends its top, so tops_ records a slide one step per flush.
    WatchWindowFlushes([this](WindowId window) {
      if (window == MainWindow) tops_.push_back(MainRead(Property::kTop));
    });
  }

  // MainWindow at kLeft,top and top-most, as a reveal leaves it.
  static void Stand(int32_t top) {
    WindowMove(MainWindow, kLeft, top);
    PropertyWrite(MainWindow, kWindowItself, Property::kTopMost, 1);
  }

  // Calls the auto-hide handler directly with empty arguments, so each test decides exactly when a
  // tick happens instead of waiting on 时钟1.
  static void Tick() { AutoHideAtTopEdge(EventArgs{}); }

  // A hidden window leaves a strip one pixel high and 653 wide at the screen's top, under the
  // window's old left.
  void ExpectHidden() {
    EXPECT_TRUE(main_hidden_at_top);
    EXPECT_EQ(MainRead(Property::kVisible), 0);
    ASSERT_TRUE(WindowIsLoaded(DockStripWindow));
    EXPECT_EQ(Read(DockStripWindow, kWindowItself, Property::kLeft), kLeft);
    EXPECT_EQ(Read(DockStripWindow, kWindowItself, Property::kTop), 0);
    EXPECT_EQ(Read(DockStripWindow, kWindowItself, Property::kWidth), 653);
    EXPECT_EQ(Read(DockStripWindow, kWindowItself, Property::kHeight), 1);
  }

  std::vector<int32_t> tops_;  // MainWindow's top at each flush
};

// Twenty steps of a 653-pixel slide, each truncated toward zero: step k is -(653 * k / 20), so
// step 1 is -32.65 → -32, step 3 is -97.95 → -97 and step 20 is -653.
const std::vector<int32_t> kSlideUpTops = {-32,  -65,  -97,  -130, -163, -195, -228, -261, -293, -326,
                                           -359, -391, -424, -457, -489, -522, -555, -587, -620, -653};

struct Case {
  int32_t top;
  bool hides;
};

TEST_F(TopEdgeDock, HidesOnlyWithTheTopInTheDockedRangeAndOtherwiseDropsTopMost) {
  // Tops 0 through -652 are docked; -653 is already fully hidden and 1 is clear of the edge.
  for (const Case& c : {Case{0, true}, Case{-652, true}, Case{-653, false}, Case{1, false}}) {
    SCOPED_TRACE(testing::Message() << "top " << c.top);
    // Each case starts from a fresh state, so a hide in one case cannot leave the strip loaded for
    // the next.
    Reset();
    Stand(c.top);
    PlaceMouse(kLeft - 1, kMouseY);
    // Cleared after Stand, so the move Stand makes is not counted as a slide step.
    tops_.clear();
    Tick();
    if (c.hides) {
      ExpectHidden();
      EXPECT_EQ(tops_, kSlideUpTops) << "the slide starts from top 0 whatever the top was";
    } else {
      EXPECT_FALSE(main_hidden_at_top);
      EXPECT_FALSE(WindowIsLoaded(DockStripWindow));
      EXPECT_EQ(MainRead(Property::kTop), c.top);
      EXPECT_EQ(MainRead(Property::kVisible), 1);
      EXPECT_EQ(MainRead(Property::kTopMost), 0);
      EXPECT_TRUE(tops_.empty());
    }
  }
}

// The right and the bottom edge belong to the window, the left and the top ones too.
TEST_F(TopEdgeDock, TheMouseIsOutsideOnlyBeyondTheWindowsEdges) {
  struct Place {
    int x, y;
    bool outside;
  };
  Stand(0);
  // Each edge counts as inside the window: with top 0, x runs from kLeft to kLeft + 653 and y from
  // 0 to 653; one pixel further is outside.
  for (const Place& place : {Place{kLeft - 1, kMouseY, true}, Place{kLeft, kMouseY, false},
                             Place{kLeft + 653, kMouseY, false}, Place{kLeft + 654, kMouseY, true},
                             Place{kLeft + 300, 653, false}, Place{kLeft + 300, 654, true}}) {
    SCOPED_TRACE(testing::Message() << "mouse at " << place.x << "," << place.y);
    PlaceMouse(place.x, place.y);
    EXPECT_EQ(IsMouseOutsideMainWindow(), place.outside);
  }
  // A lower top shifts the inside range with it: y 19 is outside and y 20 is inside.
  WindowMove(MainWindow, kLeft, 20);
  PlaceMouse(kLeft + 300, 19);
  EXPECT_TRUE(IsMouseOutsideMainWindow());
  PlaceMouse(kLeft + 300, 20);
  EXPECT_FALSE(IsMouseOutsideMainWindow());
}

TEST_F(TopEdgeDock, TheMouseOnTheRightEdgeKeepsTheWindowAndDropsTopMost) {
  Stand(0);
  PlaceMouse(kLeft + 653, kMouseY);
  Tick();
  EXPECT_FALSE(main_hidden_at_top);
  EXPECT_EQ(MainRead(Property::kTop), 0);
  EXPECT_EQ(MainRead(Property::kTopMost), 0);
  EXPECT_FALSE(WindowIsLoaded(DockStripWindow));
}

// No event runs between the steps of a slide: a mouse move already waiting over 关闭组件
// is handled only once the slide has ended.
TEST_F(TopEdgeDock, NoOtherHandlerRunsDuringASlide) {
  Stand(0);
  PlaceMouse(kLeft - 1, kMouseY);
  PropertyWrite(MainWindow, 关闭组件, Property::kBackgroundPicture, WindowButtonsPicture());
  QWidget* buttons = ControlWidget(MainWindow, 关闭组件);
  // The move is posted, not sent, so it waits in the event queue; it is handled only if something
  // lets queued events run.
  QCoreApplication::postEvent(buttons, new QMouseEvent(QEvent::MouseMove, QPointF(20, 20),
                                                       QPointF(buttons->mapToGlobal(QPoint(20, 20))), Qt::NoButton,
                                                       Qt::NoButton, Qt::NoModifier));
  std::vector<bool> highlighted_during_slide;
  WatchWindowFlushes([&](WindowId) {
    highlighted_during_slide.push_back(PropertyReadBytes(MainWindow, 关闭组件, Property::kBackgroundPicture) ==
                                       WindowButtonsMinimisePicture());
  });
  Tick();
  // One entry per flush, one flush per slide step, and none of them shows the highlight, so the
  // queued move has not been handled yet.
  EXPECT_EQ(highlighted_during_slide, std::vector<bool>(20, false));
  QCoreApplication::processEvents();
  EXPECT_EQ(PropertyReadBytes(MainWindow, 关闭组件, Property::kBackgroundPicture), WindowButtonsMinimisePicture())
      << "the waiting move ran after the slide";
}

TEST_F(TopEdgeDock, TheMouseOnTheStripBringsTheWindowBackTopMostAndTheNextTickOutsideHidesItAgain) {
  Stand(0);
  PlaceMouse(kLeft - 1, kMouseY);
  Tick();
  ExpectHidden();
  tops_.clear();
  SimulateMouseMove(DockStripWindow, kWindowItself, 10, 0);
  std::vector<int32_t> down;
  // The reveal starts one step below the fully hidden top: -653 + 32 = -621, then goes up by 32 to
  // -13, which is 20 tops, and a last flush at 0 makes 21.
  for (int32_t top = -621; top <= -13; top += 32) down.push_back(top);
  down.push_back(0);  // the last flush shows it at the edge
  EXPECT_EQ(tops_, down);
  EXPECT_FALSE(main_hidden_at_top);
  EXPECT_FALSE(WindowIsLoaded(DockStripWindow));
  EXPECT_EQ(MainRead(Property::kTop), 0);
  EXPECT_EQ(MainRead(Property::kLeft), kLeft);
  EXPECT_EQ(MainRead(Property::kVisible), 1);
  EXPECT_EQ(MainRead(Property::kTopMost), 1);

  tops_.clear();
  Tick();
  ExpectHidden();
  EXPECT_EQ(tops_, kSlideUpTops);
}

TEST_F(TopEdgeDock, AStripMoveWhileTheWindowIsShownDoesNothing) {
  WindowLoad(DockStripWindow);
  SimulateMouseMove(DockStripWindow, kWindowItself, 10, 0);
  EXPECT_TRUE(WindowIsLoaded(DockStripWindow));
  // MainWindow keeps the top of 50 it has at the start of this test; without a hide there is
  // nothing to reveal.
  EXPECT_EQ(MainRead(Property::kTop), 50);
  EXPECT_TRUE(tops_.empty());
}

TEST_F(TopEdgeDock, TicksWhileHiddenDoNothing) {
  Stand(0);
  PlaceMouse(kLeft - 1, kMouseY);
  Tick();
  tops_.clear();
  Tick();
  ExpectHidden();
  EXPECT_TRUE(tops_.empty());
  // The top stays at -653, the last step of the earlier slide, so the second tick did not slide
  // the window again.
  EXPECT_EQ(MainRead(Property::kTop), -653);
}

// 时钟1 runs the tick: once its period is set, a docked window hides without a call.
TEST_F(TopEdgeDock, TheTimerHidesADockedWindow) {
  // Top -10 lies inside the docked range, so the first tick the timer runs should hide the window.
  Stand(-10);
  PlaceMouse(kLeft - 1, kMouseY);
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 20);
  const bool hidden = PumpUntil([] { return main_hidden_at_top; });
  // The period is set back to 0 before the checks, so no later tick runs while they read the
  // window.
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 0);
  EXPECT_TRUE(hidden) << "the timer never hid the window";
  ExpectHidden();
}

}  // namespace
