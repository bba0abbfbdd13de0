// Window operations: load, destroy, move, handles, snapshots and the drag message.
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "runtime/pictures.h"
#include "runtime_fixture.h"
#include "test_pictures.h"

namespace {

constexpr WindowId kMain = 1, kOwned = 2, kOther = 3;
enum : ControlId { kPicture = 1, kOverlay, kDrag };

// Log of window events in the order they run. SetUp clears it before loading.
std::vector<std::string> events;

// Records the window id and whether the window was created. Any other event is logged as "going",
// and only the destroy event is bound besides creation.
bool Note(const EventArgs& args) {
  events.push_back(std::to_string(args.window) + (args.event == EventKind::kCreated ? " created" : " going"));
  return true;
}

// The overlay spans 30,30 to 90,70, inside the picture at 10,10 to 110,110. The snapshot test
// reads it against that picture.
const ControlDescription kMainControls[] = {
    {.number = kPicture, .name = "picture", .kind = ControlKind::kPictureEx, .left = 10, .top = 10, .width = 100,
     .height = 100},
    {.number = kOverlay, .name = "overlay", .kind = ControlKind::kLabelEx, .left = 30, .top = 30, .width = 60, .height = 40,
     .caption = "字", .font = {"微软雅黑", 26}, .align = TextAlign::kTopLeft},
    {.number = kDrag, .name = "drag", .kind = ControlKind::kTransLabel, .left = 200, .top = 0, .width = 100, .height = 20},
};
const EventBinding kNoted[] = {
    {kWindowItself, EventKind::kCreated, Note},
    {kWindowItself, EventKind::kWillBeDestroyed, Note},
};
const WindowDescription kMainWindow = Describe(kMain, kMainControls, kNoted);
const WindowDescription kOwnedWindow = Describe(kOwned, {}, kNoted);
const WindowDescription kOtherWindow = Describe(kOther, {}, kNoted);

class WindowsTest : public RuntimeTest {
 protected:
  // Only kMain is loaded here, so every test starts with the log holding "1 created".
  void SetUp() override {
    events.clear();
    Start({&kMainWindow, &kOwnedWindow, &kOtherWindow});
    ASSERT_TRUE(WindowLoad(kMain));
  }
};

TEST_F(WindowsTest, LoadingRunsTheCreatedEventOnceAndShowsTheWindow) {
  EXPECT_TRUE(WindowLoad(kMain));  // already loaded: brought to the front only
  EXPECT_EQ(events, (std::vector<std::string>{"1 created"}));
  EXPECT_TRUE(ControlWidget(kMain, kWindowItself)->isVisible());
  EXPECT_FALSE(WindowLoad(99)) << "no such window";
}

TEST_F(WindowsTest, DestroyingAWindowDestroysTheWindowsItOwnsButNoOthers) {
  // The third argument makes kMain the owner of kOwned. The log shows the owner's destroy event
  // running before the owned window's.
  ASSERT_TRUE(WindowLoad(kOwned, false, kMain));
  ASSERT_TRUE(WindowLoad(kOther));
  WindowDestroy(kMain);
  EXPECT_FALSE(WindowIsLoaded(kMain));
  EXPECT_FALSE(WindowIsLoaded(kOwned));
  EXPECT_TRUE(WindowIsLoaded(kOther));
  EXPECT_EQ(events, (std::vector<std::string>{"1 created", "2 created", "3 created", "1 going", "2 going"}));
  WindowDestroy(kMain);  // a second destroy does nothing
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(WindowsTest, AWindowCanBeLoadedAgainAfterItWasDestroyed) {
  WindowDestroy(kMain);
  ASSERT_TRUE(WindowLoad(kMain));
  EXPECT_EQ(events, (std::vector<std::string>{"1 created", "1 going", "1 created"}));
  EXPECT_TRUE(ControlWidget(kMain, kPicture) != nullptr);
}

TEST_F(WindowsTest, MovingKeepsTheSizeUnlessOneIsGiven) {
  WindowMove(kMain, 216, 151);
  EXPECT_EQ(PropertyReadInt(kMain, kWindowItself, Property::kLeft), 216);
  EXPECT_EQ(PropertyReadInt(kMain, kWindowItself, Property::kTop), 151);
  EXPECT_EQ(PropertyReadInt(kMain, kWindowItself, Property::kWidth), 320);
  // The width and height given here replace the size. Without them, as in the move above, the
  // width stays the 320 that Describe gave.
  WindowMove(kMain, -10, -10, 653, 1);
  EXPECT_EQ(PropertyReadInt(kMain, kWindowItself, Property::kTop), -10);
  EXPECT_EQ(PropertyReadInt(kMain, kWindowItself, Property::kWidth), 653);
  EXPECT_EQ(PropertyReadInt(kMain, kWindowItself, Property::kHeight), 1);
}

TEST_F(WindowsTest, HandlesAreDistinctAndZeroForWhatIsNotThere) {
  const SystemWindow window = WindowHandle(kMain);
  const SystemWindow picture = WindowHandle(kMain, kPicture);
  EXPECT_NE(window, 0);
  EXPECT_NE(picture, 0);
  EXPECT_NE(window, picture);
  EXPECT_EQ(WindowHandle(kMain, kPicture), picture);
  EXPECT_EQ(WindowHandle(kMain, 77), 0);
  // kOwned was described but never loaded, so it has no handle.
  EXPECT_EQ(WindowHandle(kOwned), 0);
  WindowDestroy(kMain);
  EXPECT_EQ(WindowSnapshot(picture), ByteArray()) << "a handle dies with its window";
}

// The snapshot's corner pixel (59,39) is window point 89,69, which is picture point 79,59 and so
// green. A pixel whose green falls below 128 can only come from the caption drawn over the
// picture.
TEST_F(WindowsTest, ASnapshotShowsWhatLiesUnderAndOverTheControl) {
  PropertyWrite(kMain, kPicture, Property::kPicture, SolidPicture(100, 100, Qt::green, "PNG"));
  const QImage snapshot = runtime_detail::DecodeKitPicture(WindowSnapshot(WindowHandle(kMain, kOverlay)));
  ASSERT_EQ(snapshot.size(), QSize(60, 40));
  EXPECT_EQ(snapshot.pixel(59, 39), qRgb(0, 255, 0)) << "the picture under the transparent label";
  bool text_drawn = false;
  for (int y = 0; y < snapshot.height(); ++y) {
    for (int x = 0; x < snapshot.width(); ++x) text_drawn = text_drawn || qGreen(snapshot.pixel(x, y)) < 128;
  }
  EXPECT_TRUE(text_drawn) << "the label's black caption over it";
}

TEST_F(WindowsTest, TheDragMessageMovesTheWindowWithTheMouseUntilTheButtonIsReleased) {
  QWidget* window = ControlWidget(kMain, kWindowItself);
  WindowMove(kMain, 50, 50);
  // The cursor at 260,55 is where the drag starts. Mouse moves are measured from this point.
  QCursor::setPos(260, 55);
  WindowSendMessage(WindowHandle(kMain), kMessageNonClientLeftButtonDown, kHitTestCaption, 1);
  auto mouse = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    QMouseEvent event(type, window->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
  };
  // The mouse moved by 40,45 from the drag start, so the window at 50,50 goes to 90,95.
  mouse(QEvent::MouseMove, QPoint(300, 100), Qt::LeftButton);
  EXPECT_EQ(window->pos(), QPoint(90, 95));
  mouse(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::NoButton);
  QCoreApplication::processEvents();  // whatever the release left waiting
  // After the release the drag has ended, so a further move leaves the window where it was.
  mouse(QEvent::MouseMove, QPoint(400, 100), Qt::LeftButton);
  EXPECT_EQ(window->pos(), QPoint(90, 95));
  EXPECT_EQ(WindowSendMessage(WindowHandle(kMain), 0x10, 0, 0), 0) << "other messages do nothing";
}

}  // namespace
