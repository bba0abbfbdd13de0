// The fatal run-time error: a box "运行时出错!" with the number and text, then the end of
// the process, whichever thread raises it.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "base/runtime_hooks.h"
#include "runtime_fixture.h"

namespace {

// Answers the box once it is open, telling the test what it showed.
void AnswerTheBoxWhenItOpens() {
  auto* poll = new QTimer();
  QObject::connect(poll, &QTimer::timeout, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      const QString shown = box->windowTitle() + " | " + box->text().replace("\n", " | ");
      std::fprintf(stderr, "box: %s\n", shown.toUtf8().constData());
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll->start(5);
}

[[noreturn]] void RaiseOnWindowThread() {
  RuntimeStart({});
  AnswerTheBoxWhenItOpens();
  RuntimeFatalError(FatalError::kIndexOutOfRange, GbkText::FromUtf8("数组下标越界"));
}

[[noreturn]] void RaiseOnWorker() {
  RuntimeStart({});
  AnswerTheBoxWhenItOpens();
  ThreadStart([] { RuntimeFatalError(FatalError::kOutOfMemory, GbkText::FromUtf8("内存不足")); });
  for (;;) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(FatalErrorDeathTest, OnTheWindowThreadShowsTheBoxThenEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RaiseOnWindowThread(), ::testing::ExitedWithCode(1),
              "box: 运行时出错! \\| 运行时出错! \\| 错误号：1 \\| 数组下标越界");
}

TEST(FatalErrorDeathTest, OnAWorkerShowsTheBoxOnTheWindowThreadThenEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RaiseOnWorker(), ::testing::ExitedWithCode(1), "box: 运行时出错! \\| 运行时出错! \\| 错误号：2 \\| 内存不足");
}

}  // namespace
