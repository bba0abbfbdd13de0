// The clipboard as other programs see it, on a real X display: after a GIF copy another
// process (xclip) lists the animated forms and reads the GIF's exact bytes; after a still copy
// it reads a PNG of the picture's size. Not a *_test.cpp, so the sanitizer passes skip it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QProcess>
#include <filesystem>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "tests/runtime/test_pictures.h"
#include "tests/support/pump.h"
#include "windows_without_created_events.h"

namespace {

namespace fs = std::filesystem;

// xclip's output; our process serves the selection while it runs, so events are dispatched
// meanwhile rather than blocking in the process wait.
QByteArray Xclip(const QStringList& arguments) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), QStringList{"-selection", "clipboard"} + arguments);
  EXPECT_TRUE(PumpUntil([&] { return xclip.state() == QProcess::NotRunning; })) << "xclip did not end";
  EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  return xclip.readAllStandardOutput();
}

class X11ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "x11-clipboard-XXXXXX";
    folder_ = ::mkdtemp(pattern.data());
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow}));
    ASSERT_TRUE(WindowLoad(MainWindow));
    std::lock_guard lock(shared_state_lock);
    favourite_dir = GbkText::FromUtf8(folder_);
  }
  void TearDown() override {
    RuntimeTeardownForTests();
    fs::remove_all(folder_);
  }
  std::string folder_;
};

TEST_F(X11ClipboardTest, OtherProgramsReadTheGifAndTheStillPicture) {
  const ByteArray gif = GifOfFrames({0, 1, 2, 3});
  PropertyWrite(MainWindow, tt_图片框2, Property::kPicture, gif);
  SimulateLeftPress(MainWindow, tt_图片框2);

  const QList<QByteArray> targets = Xclip({"-t", "TARGETS", "-o"}).split('\n');
  for (const char* form : {"image/gif", "text/uri-list", "x-special/gnome-copied-files", "text/html"}) {
    EXPECT_TRUE(targets.contains(form)) << form << " missing from " << targets.join(' ').toStdString();
  }
  for (const QByteArray& target : targets) {
    EXPECT_FALSE(target.startsWith("image/") && target != "image/gif") << "a still image beside the GIF: "
                                                                        << target.toStdString();
  }
  EXPECT_EQ(Xclip({"-t", "image/gif", "-o"}).toStdString(), gif.Bytes());

  const ByteArray png = SolidPicture(30, 20, Qt::red, "PNG");
  PropertyWrite(MainWindow, ss_图片框1, Property::kPicture, png);
  SimulateLeftPress(MainWindow, ss_图片框1);
  const QImage pasted = QImage::fromData(Xclip({"-t", "image/png", "-o"}), "PNG");
  EXPECT_EQ(pasted.size(), QSize(30, 20));
  EXPECT_EQ(pasted.pixelColor(5, 5), QColor(Qt::red));
}

}  // namespace
