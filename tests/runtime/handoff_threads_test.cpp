// Work handed between the window thread and workers: property calls, windows loaded by a
// worker, EventsPump and message boxes.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "base/runtime_hooks.h"
#include "runtime_fixture.h"
#include "tests/support/message_box.h"

namespace {

constexpr WindowId kMain = 1;
constexpr WindowId kWorkerWindow = 2;
constexpr ControlId kLabel = 10, kBar = 11, kButton = 12;
constexpr ControlId kClose = 20, kNote = 21, kEdit = 22;

// Which handler ran how often, and on which thread.
class Calls {
 public:
  void Note(const std::string& what) {
    std::lock_guard lock(mutex_);
    ++count_[what];
    // Only the last thread to note a name is kept, so the thread checks rely on each handler
    // running on just one thread.
    thread_[what] = std::this_thread::get_id();
    order_.push_back(what);
  }
  int Count(const std::string& what) {
    std::lock_guard lock(mutex_);
    return count_[what];
  }
  std::thread::id Thread(const std::string& what) {
    std::lock_guard lock(mutex_);
    return thread_[what];
  }
  std::vector<std::string> Order() {
    std::lock_guard lock(mutex_);
    return order_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    count_.clear();
    thread_.clear();
    order_.clear();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, int> count_;
  std::map<std::string, std::thread::id> thread_;
  std::vector<std::string> order_;
};

// The event handlers and worker routines are lambdas without captures, so they reach this record
// through a global. HandoffTest::SetUp clears it for each test.
Calls calls;

const ControlDescription kMainControls[] = {
    {.number = kLabel, .name = "label", .kind = ControlKind::kLabelEx, .left = 8, .top = 8, .width = 200, .height = 24},
    {.number = kBar, .name = "bar", .kind = ControlKind::kProgressbarEx, .left = 8, .top = 40, .width = 200, .height = 10},
    {.number = kButton, .name = "button", .kind = ControlKind::kButtonEx, .left = 8, .top = 60, .width = 80, .height = 30,
     .caption = "按钮"},
};
const EventBinding kMainEvents[] = {
    {kButton, EventKind::kClicked, [](const EventArgs&) { return calls.Note("main clicked"), true; }},
};
const WindowDescription kMainWindow = Describe(kMain, kMainControls, kMainEvents);

const ControlDescription kWorkerControls[] = {
    {.number = kClose, .name = "close", .kind = ControlKind::kButtonEx, .left = 8, .top = 8, .width = 80, .height = 30},
    {.number = kNote, .name = "note", .kind = ControlKind::kButtonEx, .left = 8, .top = 48, .width = 80, .height = 30},
    {.number = kEdit, .name = "edit", .kind = ControlKind::kEditboxEx, .left = 8, .top = 88, .width = 120, .height = 30},
};
const EventBinding kWorkerEvents[] = {
    {kWindowItself, EventKind::kCreated, [](const EventArgs&) { return calls.Note("created"), true; }},
    {kWindowItself, EventKind::kWillBeDestroyed, [](const EventArgs&) { return calls.Note("going"), true; }},
    {kNote, EventKind::kClicked, [](const EventArgs&) { return calls.Note("note"), true; }},
    {kClose, EventKind::kClicked,
     [](const EventArgs&) {
       // The close handler destroys its own window. The order check in the modal test expects
       // "close", then "going" from kWillBeDestroyed, then the return of the modal load.
       calls.Note("close");
       WindowDestroy(kWorkerWindow);
       return true;
     }},
    {kEdit, EventKind::kCharacterTyped,
     [](const EventArgs& args) {
       calls.Note("typed");
       // Returning false for 'x' keeps it out of the box: typing 'a', 'x', 'b' leaves "ab".
       return args.character != 'x';
     }},
};
const WindowDescription kWorkerWindowDescription = Describe(kWorkerWindow, kWorkerControls, kWorkerEvents);

// Steps a worker and the window thread hand each other in a test.
std::atomic<int> step{0};

// The step only rises, so waiting for "at least" a step cannot miss one that has already been
// passed.
void WaitForStep(int wanted) {
  while (step.load() < wanted) ThreadSleep(1);
}

class HandoffTest : public RuntimeTest {
 protected:
  void SetUp() override {
    // calls and step are globals that outlive each test, so they are reset before the runtime
    // starts and any handler can run.
    calls.Clear();
    step = 0;
    Start({&kMainWindow, &kWorkerWindowDescription});
    ASSERT_TRUE(WindowLoad(kMain));
  }
};

std::atomic<int> read_mismatches{0};
constexpr int kWrites = 100;

// The worker writes captions 1 to 100. Each read right after a write from the same worker must
// already see that write, and read_mismatches counts any read that does not.
TEST_F(HandoffTest, WritesFromAWorkerLandInOrderAndAreSeenByTheNextRead) {
  read_mismatches = 0;
  ASSERT_TRUE(ThreadStart([] {
    for (int i = 1; i <= kWrites; ++i) {
      PropertyWrite(kMain, kLabel, Property::kCaption, GbkText(std::to_string(i)));
      PropertyWrite(kMain, kBar, Property::kProgressPosition, i % 101);
      if (PropertyReadText(kMain, kLabel, Property::kCaption) != GbkText(std::to_string(i))) ++read_mismatches;
      if (PropertyReadInt(kMain, kBar, Property::kProgressPosition) != i % 101) ++read_mismatches;
    }
    step = 1;
  }));
  int last_seen = 0;
  bool in_order = true;
  ASSERT_TRUE(PumpUntil([&] {
    // The "0" prefix turns an empty caption, read before the first write lands, into "0" and so 0.
    // Without it std::stoi would throw.
    const int now = std::stoi("0" + PropertyReadText(kMain, kLabel, Property::kCaption).Bytes());
    // Captions seen by the window thread must never go down; for example, 7 after 9 would show
    // writes landing out of order.
    in_order = in_order && now >= last_seen;
    last_seen = now;
    return step.load() == 1;
  }));
  EXPECT_EQ(read_mismatches.load(), 0);
  EXPECT_TRUE(in_order);
  EXPECT_EQ(PropertyReadText(kMain, kLabel, Property::kCaption), GbkText(std::to_string(kWrites)));
}

TEST_F(HandoffTest, AWorkersModalWindowRunsItsHandlersOnTheWorkerWhileTheMainWindowWorks) {
  // A modal load blocks the worker until its window is destroyed, so "modal load returned" marks
  // the end of the window.
  ASSERT_TRUE(ThreadStart([] {
    calls.Note("worker");
    WindowLoad(kWorkerWindow, /*modal=*/true);
    calls.Note("modal load returned");
  }));
  ASSERT_TRUE(PumpUntil([] { return calls.Count("created") == 1; }));

  SimulateClick(kMain, kButton);
  EXPECT_EQ(calls.Count("main clicked"), 1) << "the main window's handler runs at once on the window thread";
  EXPECT_EQ(calls.Thread("main clicked"), window_thread);
  EXPECT_TRUE(PropertyReadInt(kMain, kButton, Property::kDisabled) == 0) << "a worker's modal window disables nothing";

  SimulateClick(kWorkerWindow, kNote);
  // The worker window's handlers run on the worker, so the window thread pumps until the note
  // shows up instead of checking at once.
  ASSERT_TRUE(PumpUntil([] { return calls.Count("note") == 1; }));
  SimulateClick(kWorkerWindow, kClose);
  ASSERT_TRUE(PumpUntil([] { return calls.Count("modal load returned") == 1; }));

  const std::thread::id worker = calls.Thread("worker");
  EXPECT_NE(worker, window_thread);
  for (const char* handler : {"created", "note", "close", "going"}) {
    EXPECT_EQ(calls.Thread(handler), worker) << handler;
  }
  const std::vector<std::string> order = calls.Order();
  // Only the last three entries are compared, because "worker" and "created" come earlier and
  // "main clicked" runs on another thread.
  EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
            (std::vector<std::string>{"close", "going", "modal load returned"}));
  EXPECT_FALSE(WindowIsLoaded(kWorkerWindow));
  EXPECT_TRUE(WindowIsLoaded(kMain));
}

TEST_F(HandoffTest, EventsPumpOnTheWindowThreadRunsPendingEvents) {
  QWidget* button = ControlWidget(kMain, kButton);
  const QPointF centre = button->rect().center();
  // Posted events are only queued. The count stays 0 until EventsPump delivers the press and
  // release that make the click.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
  }
  EXPECT_EQ(calls.Count("main clicked"), 0);
  EventsPump();
  EXPECT_EQ(calls.Count("main clicked"), 1);
}

std::atomic<int> notes_before_pump{-1};
std::atomic<int> notes_after_pump{-1};

TEST_F(HandoffTest, EventsPumpOnAWorkerRunsTheHandlersOfItsWindows) {
  ASSERT_TRUE(ThreadStart([] {
    WindowLoad(kWorkerWindow);  // not modal: its handlers wait until this worker lets them run
    step = 1;
    // The test simulates the click before it sets step 2, so the count is 0 before this pump and 1
    // after it.
    WaitForStep(2);
    notes_before_pump = calls.Count("note");
    EventsPump();
    notes_after_pump = calls.Count("note");
    WindowDestroy(kWorkerWindow);
    step = 3;
  }));
  ASSERT_TRUE(PumpUntil([] { return step.load() == 1; }));
  SimulateClick(kWorkerWindow, kNote);
  step = 2;
  ASSERT_TRUE(PumpUntil([] { return step.load() == 3; }));
  EXPECT_EQ(notes_before_pump.load(), 0);
  EXPECT_EQ(notes_after_pump.load(), 1);
  EXPECT_NE(calls.Thread("note"), window_thread);
  // The destroy call on this worker runs "going" on the same thread as "note".
  EXPECT_EQ(calls.Thread("going"), calls.Thread("note"));
  EXPECT_FALSE(WindowIsLoaded(kWorkerWindow));
}

TEST_F(HandoffTest, ACharacterTypedIntoAWorkersWindowIsTakenOnlyWhenItsHandlerAgrees) {
  ASSERT_TRUE(ThreadStart([] {
    WindowLoad(kWorkerWindow);
    step = 1;
    WaitForStep(2);
    EventsPump();
    step = 3;
    WaitForStep(4);
    WindowDestroy(kWorkerWindow);
    step = 5;
  }));
  ASSERT_TRUE(PumpUntil([] { return step.load() == 1; }));
  // The characters are typed while the worker is not pumping, so the box stays empty until its
  // handler has judged each one.
  for (char32_t typed : {U'a', U'x', U'b'}) SimulateTypedCharacter(kWorkerWindow, kEdit, typed);
  EXPECT_EQ(PropertyReadText(kWorkerWindow, kEdit, Property::kText), GbkText()) << "nothing is taken before the handler";
  step = 2;
  ASSERT_TRUE(PumpUntil([] {
    // The loop waits for both the worker's pump and the text the handler allowed.
    return step.load() == 3 && PropertyReadText(kWorkerWindow, kEdit, Property::kText) == GbkText("ab");
  }));
  EXPECT_EQ(calls.Count("typed"), 3);
  step = 4;
  ASSERT_TRUE(PumpUntil([] { return step.load() == 5; }));
}

std::atomic<int> worker_answer{0};

// One box case: the buttons shown, the button the test presses, and the answer the worker must
// get.
struct BoxCase {
  MessageBoxButtons buttons;
  QMessageBox::StandardButton pressed;  // NoButton: the box is closed with Escape
  MessageBoxAnswer expected;
};

class WorkerBoxTest : public HandoffTest, public ::testing::WithParamInterface<BoxCase> {};

// The worker routine has no captures, so the case reaches it through this global, which is set
// before ThreadStart.
BoxCase current_box_case;

TEST_P(WorkerBoxTest, LeavesTheWindowThreadFreeAndGivesTheWorkerTheAnswer) {
  current_box_case = GetParam();
  worker_answer = 0;
  ASSERT_TRUE(ThreadStart([] {
    // worker_answer 0 means "no answer yet". The wait below relies on every answer converting to a
    // nonzero int.
    worker_answer = static_cast<int>(MessageBoxShow(GbkText::FromUtf8("要继续吗？"), current_box_case.buttons));
  }));
  QMessageBox* box = BoxOnceOpen();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("信息："));
  EXPECT_EQ(box->text(), QStringLiteral("要继续吗？"));
  // A box opened for a worker is non-modal and has no parent, which is why the main window still
  // takes the click below.
  EXPECT_EQ(box->windowModality(), Qt::NonModal);
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_EQ(box->button(QMessageBox::Cancel) != nullptr, GetParam().buttons == MessageBoxButtons::kOkCancel);

  SimulateClick(kMain, kButton);
  EXPECT_EQ(calls.Count("main clicked"), 1) << "the main window takes clicks while the box is open";
  EXPECT_EQ(worker_answer.load(), 0);

  // Escape gives Cancel on an OK/Cancel box and OK on an OK-only box, as the instantiated cases
  // expect.
  if (GetParam().pressed == QMessageBox::NoButton) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &escape);
  } else {
    box->button(GetParam().pressed)->click();
  }
  ASSERT_TRUE(PumpUntil([] { return worker_answer.load() != 0; }));
  EXPECT_EQ(worker_answer.load(), static_cast<int>(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WorkerBoxTest,
    ::testing::Values(BoxCase{MessageBoxButtons::kOkCancel, QMessageBox::Ok, MessageBoxAnswer::kOk},
                      BoxCase{MessageBoxButtons::kOkCancel, QMessageBox::Cancel, MessageBoxAnswer::kCancel},
                      BoxCase{MessageBoxButtons::kOkCancel, QMessageBox::NoButton, MessageBoxAnswer::kCancel},
                      BoxCase{MessageBoxButtons::kOk, QMessageBox::NoButton, MessageBoxAnswer::kOk}));

TEST_F(HandoffTest, ABoxOnTheWindowThreadDispatchesEventsUntilItIsAnswered) {
  // The timer fires inside the box's own event loop. The click counted there shows that the box
  // dispatches other events while it waits.
  QTimer::singleShot(0, [] {
    SimulateClick(kMain, kButton);
    if (QMessageBox* box = OpenBox()) box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageBoxShow(GbkText("?"), MessageBoxButtons::kOkCancel), MessageBoxAnswer::kOk);
  EXPECT_EQ(calls.Count("main clicked"), 1);
}

TEST_F(HandoffTest, TheEndOfARunReleasesWorkersWaitingForABoxOrASleep) {
  worker_answer = 0;
  // One worker waits on a box and another sleeps for a day. Teardown must release both, and the
  // box must answer Cancel.
  ASSERT_TRUE(ThreadStart([] { worker_answer = static_cast<int>(MessageBoxShow(GbkText("?"), MessageBoxButtons::kOkCancel)); }));
  ASSERT_TRUE(ThreadStart([] { ThreadSleep(24 * 3600 * 1000); }));
  ASSERT_NE(BoxOnceOpen(), nullptr);
  RuntimeTeardownForTests();  // returns only once both workers have ended
  EXPECT_EQ(worker_answer.load(), static_cast<int>(MessageBoxAnswer::kCancel));
}

// A library's per-thread state (OpenSSL's) is freed after the routine has returned; a test
// process that exits meanwhile races that clean-up. The slow destructor makes the gap wide.
std::atomic<bool> thread_state_freed{false};
// The 200 ms sleep widens the gap between the routine's return and the thread's clean-up, so a
// teardown that did not wait would miss the flag.
struct SlowThreadState {
  ~SlowThreadState() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    thread_state_freed = true;
  }
};

TEST_F(HandoffTest, TheEndOfARunWaitsForWorkersToFreeTheirPerThreadState) {
  thread_state_freed = false;
  ASSERT_TRUE(ThreadStart([] {
    // The thread_local is built on first use in the worker and destroyed at that thread's exit.
    // Teardown must wait until after the flag is set.
    static thread_local SlowThreadState state;
    (void)state;
  }));
  RuntimeTeardownForTests();
  EXPECT_TRUE(thread_state_freed.load());
}

}  // namespace
