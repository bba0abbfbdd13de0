// 关闭组件 and the drag strips: the strict zones, the pictures, minimise, close, and a drag
// that follows the mouse where the window system cannot move the window itself.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <string>

#include "app/program_entry.h"
#include "app/windows/artwork.h"
#include "chrome_fixture.h"
#include "start_values.h"
#include "tests/support/wait_until.h"
#include "web/http_transfer.h"
#include "web/request_failures.h"

namespace {

enum class Picture { kNormal, kMinimise, kClose };

ByteArray BytesOf(Picture picture) {
  switch (picture) {
    case Picture::kMinimise: return WindowButtonsMinimisePicture();
    case Picture::kClose: return WindowButtonsClosePicture();
    default: return WindowButtonsPicture();
  }
}

// Some picture other than the one a step is expected to write, so the write shows.
Picture OtherThan(Picture picture) { return picture == Picture::kNormal ? Picture::kClose : Picture::kNormal; }

void ShowPicture(Picture picture) {
  PropertyWrite(MainWindow, 关闭组件, Property::kBackgroundPicture, BytesOf(picture));
}
ByteArray ShownPicture() { return PropertyReadBytes(MainWindow, 关闭组件, Property::kBackgroundPicture); }

struct Point {
  int32_t x, y;
  Picture zone;  // what lies under the point: kNormal for no zone
};

// Each bound of both zones from both sides, and the middle glyph.
const Point kPoints[] = {
    {10, 20, Picture::kNormal},   {11, 20, Picture::kMinimise}, {33, 20, Picture::kMinimise},
    {34, 20, Picture::kNormal},   {20, 10, Picture::kNormal},   {20, 11, Picture::kMinimise},
    {20, 31, Picture::kMinimise}, {20, 32, Picture::kNormal},   {58, 20, Picture::kNormal},
    {59, 20, Picture::kClose},    {83, 20, Picture::kClose},    {84, 20, Picture::kNormal},
    {70, 10, Picture::kNormal},   {70, 11, Picture::kClose},    {70, 31, Picture::kClose},
    {70, 32, Picture::kNormal},   {44, 20, Picture::kNormal},
};

using WindowButtons = ChromeTest;

TEST_F(WindowButtons, HoverShowsThePictureOfTheZoneUnderTheMouse) {
  for (const Point& point : kPoints) {
    SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
    ShowPicture(OtherThan(point.zone));
    SimulateMouseMove(MainWindow, 关闭组件, point.x, point.y);
    EXPECT_EQ(ShownPicture(), BytesOf(point.zone));
  }
}

TEST_F(WindowButtons, PressMinimisesInItsZoneClosesInItsZoneAndElsewhereDoesNothing) {
  for (const Point& point : kPoints) {
    SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
    EnsureLoaded(MainWindow);
    PropertyWrite(MainWindow, kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kNormal));
    ShowPicture(Picture::kMinimise);  // as the hover leaves it before the press
    SimulateLeftPress(MainWindow, 关闭组件, point.x, point.y);
    switch (point.zone) {
      case Picture::kMinimise:
        EXPECT_EQ(MainRead(Property::kWindowState), static_cast<int32_t>(WindowState::kMinimised));
        EXPECT_EQ(ShownPicture(), BytesOf(Picture::kNormal));
        break;
      case Picture::kClose:
        EXPECT_FALSE(WindowIsLoaded(MainWindow));
        break;
      case Picture::kNormal:
        ASSERT_TRUE(WindowIsLoaded(MainWindow));
        EXPECT_EQ(MainRead(Property::kWindowState), static_cast<int32_t>(WindowState::kNormal));
        EXPECT_EQ(ShownPicture(), BytesOf(Picture::kMinimise));
        break;
    }
  }
}

// Without a window manager the window follows the mouse from the press to the release.
TEST_F(WindowButtons, BothDragStripsMoveTheWindowWithTheMouse) {
  for (ControlId strip : {拖动窗口1, 拖动窗口3}) {
    SCOPED_TRACE(strip);
    WindowMove(MainWindow, 50, 50);
    QWidget* widget = ControlWidget(MainWindow, strip);
    ASSERT_NE(widget, nullptr);
    const QPoint grip(3, 3);
    const QPoint start = widget->mapToGlobal(grip);
    QCursor::setPos(start);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(grip), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    const QPoint end = start + QPoint(120, 70);
    QCursor::setPos(end);
    QWidget* window = ControlWidget(MainWindow, kWindowItself);
    QMouseEvent move(QEvent::MouseMove, QPointF(window->mapFromGlobal(end)), QPointF(end), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(window->mapFromGlobal(end)), QPointF(end),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    EXPECT_EQ(MainRead(Property::kLeft), 170);
    EXPECT_EQ(MainRead(Property::kTop), 120);
    PlaceMouse(kParkX, kParkY);
  }
}

// The close zone ends the whole program the way any close does: ProgramEntry returns once
// MainWindow, destroyed with its will-be-destroyed event, was the last window.
TEST(CloseZone, EndsTheProgram) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string extra_ca_file = CurrentExtraCaFile();
  RuntimeStart(AllWindowDescriptions());  // the application object, for the timer below
  bool pressed = false;
  QElapsedTimer since_press;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (!WindowIsLoaded(MainWindow)) return;
    if (!pressed) {
      pressed = true;
      since_press.start();
      SimulateLeftPress(MainWindow, 关闭组件, 70, 20);
    } else if (since_press.elapsed() > std::chrono::milliseconds(kHangBound).count()) {
      // Only a hang gets here: the program is ended so that the case fails instead.
      ADD_FAILURE() << "MainWindow is still loaded long after the press in the close zone";
      WindowDestroy(MainWindow);
    }
  });
  press.start(10);
  EXPECT_EQ(ProgramEntry(), 0);
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(WindowIsLoaded(MainWindow));
  RuntimeTeardownForTests();
  // What the program entry set for the process: the request log (no case leaves one
  // installed), the authority it read from the environment, and the state its run left.
  InstallRequestFailureListener(nullptr);
  SetExtraCaFile(extra_ca_file);
  ResetProgramState();
}

}  // namespace
