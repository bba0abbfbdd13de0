// The fatal run-time error: a box "运行时出错!" with the number and text, then the end of
// the process, whichever thread raises it.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "base/runtime_hooks.h"
#include "runtime_fixture.h"
#include "tests/support/dialog_answerer.h"

namespace {

// Answers the box once it is open, telling the test what it showed. The process ends in the
// box's answer, so the answerer lives until then.
void AnswerTheBoxWhenItOpens() {
  auto* answers = new DialogAnswerer();
  answers->on_box = [](const QMessageBox& box) {
    const QString shown = box.windowTitle() + " | " + box.text().replace("\n", " | ");
    std::fprintf(stderr, "box: %s\n", shown.toUtf8().constData());
  };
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
