// WindowFlush: a handler that moves a window step by step shows each step without letting
// any other event run; and changing a shown window's top-most flag leaves it shown.
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "runtime_fixture.h"

namespace {

constexpr WindowId kWindow = 1;
enum : ControlId { kLabel = 1 };

// Counts runs of CountMove, which the label's mouse-moved event is bound to. SetUp resets it
// before each load.
int label_moves = 0;
bool CountMove(const EventArgs&) {
  ++label_moves;
  return true;
}

const ControlDescription kControls[] = {
    {.number = kLabel, .name = "label", .kind = ControlKind::kLabel, .left = 10, .top = 10, .width = 50, .height = 20},
};
const EventBinding kEvents[] = {{kLabel, EventKind::kMouseMoved, CountMove}};
const WindowDescription kDescription = Describe(kWindow, kControls, kEvents);

// Counts the hide events a widget gets.
class HideCounter : public QObject {
 public:
  int hides = 0;

 protected:
  // Returning false lets every event go on to the widget. The filter only counts hide events.
  bool eventFilter(QObject*, QEvent* event) override {
    hides += event->type() == QEvent::Hide;
    return false;
  }
};

class WindowFlushTest : public OneWindowTest {
 protected:
  WindowFlushTest() : OneWindowTest(kDescription) {}
  void SetUp() override {
    label_moves = 0;
    OneWindowTest::SetUp();
  }
  // The watcher is cleared before the run ends, because the callback a test installs captures that
  // test's locals by reference.
  void TearDown() override {
    WatchWindowFlushes(nullptr);
    OneWindowTest::TearDown();
  }
};

TEST_F(WindowFlushTest, ShowsEachStepWithoutRunningWaitingEvents) {
  QWidget* label = ControlWidget(kWindow, kLabel);
  // Posting queues the move instead of delivering it. It then waits as an event that the flushes
  // must not run.
  QCoreApplication::postEvent(label, new QMouseEvent(QEvent::MouseMove, QPointF(5, 5),
                                                     QPointF(label->mapToGlobal(QPoint(5, 5))), Qt::NoButton,
                                                     Qt::NoButton, Qt::NoModifier));
  std::vector<int32_t> seen;
  // Records the window's top at each flush, so the steps 30, 20 and 10 must show in order.
  WatchWindowFlushes([&](WindowId window) {
    EXPECT_EQ(window, kWindow);
    seen.push_back(PropertyReadInt(kWindow, kWindowItself, Property::kTop));
  });
  for (int32_t top : {30, 20, 10}) {
    WindowMove(kWindow, 40, top);
    WindowFlush(kWindow);
  }
  WindowFlush(99);  // not loaded: nothing
  EXPECT_EQ(seen, (std::vector<int32_t>{30, 20, 10}));
  EXPECT_EQ(label_moves, 0) << "a waiting event ran during the steps";
  // Pumping the queue afterwards delivers the move that was held back, so the count reaches one.
  EXPECT_TRUE(PumpUntil([&] { return label_moves == 1; })) << "the waiting move runs afterwards";
}

TEST_F(WindowFlushTest, TopMostChangesOnAShownWindowWithoutHidingIt) {
  QWidget* window = ControlWidget(kWindow, kWindowItself);
  HideCounter counter;
  window->installEventFilter(&counter);
  // Turns top-most on and then off while the window is shown. Each change must read back and must
  // not hide the window.
  for (int32_t top_most : {1, 0}) {
    PropertyWrite(kWindow, kWindowItself, Property::kTopMost, top_most);
    EXPECT_EQ(PropertyReadInt(kWindow, kWindowItself, Property::kTopMost), top_most);
  }
  EXPECT_EQ(counter.hides, 0);
  EXPECT_TRUE(window->isVisible());
  window->removeEventFilter(&counter);
}

}  // namespace
