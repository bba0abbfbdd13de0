// The window chrome on a real X display under a real window manager (openbox, started
// here): a pointer drag on 拖动窗口1 moves MainWindow, the minimise zone iconifies it, a
// window docked at the top edge slides up step by step and leaves the strip, and the pointer
// on the strip brings it back. The pointer is moved by xdotool, states are read with xprop
// and places straight from the X server, so what is checked is what the screen shows.
// Skipped, with the reason, only where openbox is not installed; a display or window manager
// that does not start within the hang bound fails every test, with the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <QColor>
#include <QStandardPaths>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "tests/support/pump.h"

extern char** environ;

namespace {

pid_t SpawnProcess(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// xdotool with the program's events running meanwhile, since it acts on the program.
void Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const pid_t pid = SpawnProcess(command);
  ASSERT_NE(pid, 0) << "xdotool could not be started";
  int status = 0;
  ASSERT_TRUE(PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
}

std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

std::string Xprop(xcb_window_t window, const char* property) {
  return CommandOutput("xprop -id " + std::to_string(window) + " " + property + " 2>&1");
}

// The test's own connection to the X server: what it reports is what the screen shows.
class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~Display() { xcb_disconnect(connection_); }
  bool Usable() const { return xcb_connection_has_error(connection_) == 0; }
  xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

  // A window's top-left corner on the screen.
  std::optional<QPoint> Place(xcb_window_t window) const {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, Root(), 0, 0), nullptr);
    if (reply == nullptr) return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    free(reply);
    return place;
  }
  std::optional<QSize> Size(xcb_window_t window) const {
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (reply == nullptr) return std::nullopt;
    const QSize size(reply->width, reply->height);
    free(reply);
    return size;
  }
  bool Viewable(xcb_window_t window) const {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
  }
  // Whether most pixels of a screen row segment are lit: the root's background is black,
  // MainWindow is white and light blue.
  bool RowIsDrawn(int left, int row, int width) const {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), static_cast<int16_t>(left),
                      static_cast<int16_t>(row), static_cast<uint16_t>(width), 1, ~0u),
        nullptr);
    if (reply == nullptr) return false;
    const uint8_t* pixels = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    int lit = 0;
    for (int at = 0; at + 3 < length; at += 4) lit += pixels[at] > 0x40 || pixels[at + 1] > 0x40 || pixels[at + 2] > 0x40;
    free(reply);
    return lit * 2 > width;
  }

  // What the screen shows in a rectangle, as the X server holds it.
  QImage Grab(const QRect& area) const {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), static_cast<int16_t>(area.left()),
                      static_cast<int16_t>(area.top()), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(area.height()), ~0u),
        nullptr);
    if (reply == nullptr) return QImage();
    QImage image;
    if (xcb_get_image_data_length(reply) == area.width() * area.height() * 4) {
      // 32 bits a pixel, blue first: the layout of QImage::Format_RGB32 on this machine.
      image = QImage(xcb_get_image_data(reply), area.width(), area.height(), QImage::Format_RGB32).copy();
    }
    free(reply);
    return image;
  }

  // Whether a window manager has announced itself on the root window.
  bool WindowManagerRunning() const {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
    if (atom == nullptr) return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, Root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    free(atom);
    const bool running = reply != nullptr && xcb_get_property_value_length(reply) == 4;
    free(reply);
    return running;
  }

 private:
  xcb_connection_t* connection_;
};

// Looks at the screen at every step of a slide. The program makes its steps without returning
// to its event loop and flushes each one; at each flush this waits until the window manager has
// put the window where the program asked (the wait guards against a hang, it sets no pace), then
// notes the top the screen shows and whether the window's top-most screen row shows its picture
// or the bare black of the root (parts uncovered by a slide that the program did not draw).
// Openbox keeps a tenth of a window that moves itself on the screen, so the slide up ends at
// -587 there before the window is hidden, and the slide down starts from that top.
class SlideWatch {
 public:
  SlideWatch(xcb_window_t window, int left, int width) {
    WatchWindowFlushes([this, window, left, width](WindowId flushed) {
      if (flushed != MainWindow || !display_.Viewable(window)) return;
      const int asked = std::max(PropertyReadInt(MainWindow, kWindowItself, Property::kTop), kLowestTopKept);
      std::optional<QPoint> place;
      WaitUntil([&] {
        place = display_.Place(window);
        return !place || place->y() == asked;
      });
      if (!place || place->y() != asked) {
        ++unanswered_;
        return;
      }
      if (place->y() >= 0 || place->y() <= -653) return;
      if (tops_.empty() || tops_.back() != place->y()) tops_.push_back(place->y());
      if (place->y() < -kRow && place->y() > -653 + kRow) {
        ++mid_slide_looks_;
        drawn_looks_ += display_.RowIsDrawn(left, kRow, width);
      }
    });
  }
  ~SlideWatch() { Stop(); }

  void Stop() { WatchWindowFlushes(nullptr); }
  // The tops strictly between the two ends of the slide that the screen showed.
  int Steps() const { return static_cast<int>(tops_.size()); }
  // Steps the window manager never showed.
  int Unanswered() const { return unanswered_; }
  // Of the looks taken while the window stood part way, the share showing it drawn.
  double DrawnShare() const {
    return mid_slide_looks_ == 0 ? 0.0 : static_cast<double>(drawn_looks_) / mid_slide_looks_;
  }

 private:
  static constexpr int kRow = 5;              // the screen row looked at
  static constexpr int kLowestTopKept = -587;  // openbox keeps a tenth of the window on the screen

  Display display_;
  std::vector<int> tops_;
  int unanswered_ = 0;
  int mid_slide_looks_ = 0;
  int drawn_looks_ = 0;
};

pid_t window_manager = 0;
// Why the suite cannot run: skip_reason for a tool that is not installed, start_failure for a
// display or window manager that did not come up.
std::string skip_reason;
std::string start_failure;

xcb_window_t SystemWindowOf(WindowId window) {
  QWidget* widget = ControlWidget(window, kWindowItself);
  return widget != nullptr ? static_cast<xcb_window_t>(widget->winId()) : 0;
}

class ChromeOnX : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable("openbox").isEmpty()) {
      skip_reason = "openbox is not installed";
      return;
    }
    Display display;
    if (!display.Usable()) {
      start_failure = "the X display does not take this test as a client";
      return;
    }
    window_manager = SpawnProcess({"openbox", "--sm-disable"});
    if (window_manager == 0) {
      start_failure = "openbox could not be started";
      return;
    }
    bool ended = false;
    const bool managing = PumpUntil([&] {
      int status = 0;
      ended = waitpid(window_manager, &status, WNOHANG) == window_manager;
      return ended || display.WindowManagerRunning();
    });
    if (ended || !managing) {
      start_failure = ended ? "openbox ended at start" : "openbox did not take over the display (hang bound)";
      if (!ended) {
        kill(window_manager, SIGTERM);
        waitpid(window_manager, nullptr, 0);
      }
      window_manager = 0;
      return;
    }
    RuntimeStart(AllWindowDescriptions());
    ASSERT_TRUE(WindowLoad(MainWindow));
    // Openbox places a window when it takes it over; a move asked for before then is lost.
    ASSERT_TRUE(PumpUntil([] { return Xprop(SystemWindowOf(MainWindow), "WM_STATE").find("Normal") != std::string::npos; }))
        << "openbox did not take MainWindow over";
    // The start-up that loading runs starts the top-edge dock's timer once the tabs are ready.
    // Only the test of the dock runs it, or a window placed at the top edge for another test
    // slides away mid-test.
    ASSERT_TRUE(PumpUntil([] { return PropertyReadInt(MainWindow, 时钟1, Property::kTimerPeriod) != 0; }))
        << "the start-up never made the tabs ready";
    PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 0);
  }

  static void TearDownTestSuite() {
    if (window_manager != 0) {
      RuntimeTeardownForTests();
      kill(window_manager, SIGTERM);
      waitpid(window_manager, nullptr, 0);
    }
  }

  void SetUp() override {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    ASSERT_TRUE(start_failure.empty()) << start_failure;
    ASSERT_TRUE(display_.Usable());
  }

  // Puts MainWindow at a place and waits until the screen shows it there.
  void PlaceMainWindow(int left, int top) {
    WindowMove(MainWindow, left, top);
    ASSERT_TRUE(PumpUntil([&] { return display_.Place(SystemWindowOf(MainWindow)) == QPoint(left, top); }))
        << "the window manager did not put MainWindow at " << left << "," << top << ": it stands at "
        << display_.Place(SystemWindowOf(MainWindow)).value_or(QPoint()).x() << ","
        << display_.Place(SystemWindowOf(MainWindow)).value_or(QPoint()).y();
  }

  static std::string Number(int value) { return std::to_string(value); }

  Display display_;
};

TEST_F(ChromeOnX, APointerDragOnTheDragStripMovesTheWindow) {
  PlaceMainWindow(100, 100);
  const int x = 100 + 352 + 60, y = 100 + 20;  // within 拖动窗口1
  Xdotool({"mousemove", Number(x), Number(y), "sleep", "0.2", "mousedown", "1", "sleep", "0.3",
           "mousemove", Number(x + 40), Number(y + 20), "sleep", "0.1", "mousemove", Number(x + 150),
           Number(y + 90), "sleep", "0.2", "mouseup", "1"});
  ASSERT_TRUE(PumpUntil([&] { return display_.Place(SystemWindowOf(MainWindow)) == QPoint(250, 190); }))
      << "MainWindow stands at " << display_.Place(SystemWindowOf(MainWindow)).value_or(QPoint()).x() << ","
      << display_.Place(SystemWindowOf(MainWindow)).value_or(QPoint()).y();
  PumpUntil([] { return PropertyReadInt(MainWindow, kWindowItself, Property::kLeft) == 250; });
  EXPECT_EQ(PropertyReadInt(MainWindow, kWindowItself, Property::kLeft), 250);
  EXPECT_EQ(PropertyReadInt(MainWindow, kWindowItself, Property::kTop), 190);
}

TEST_F(ChromeOnX, APressInTheMinimiseZoneIconifiesTheWindow) {
  PlaceMainWindow(100, 100);
  const xcb_window_t window = SystemWindowOf(MainWindow);
  ASSERT_NE(Xprop(window, "WM_STATE").find("Normal"), std::string::npos) << Xprop(window, "WM_STATE");
  Xdotool({"mousemove", Number(100 + 560 + 20), Number(100 + 6 + 20), "sleep", "0.2", "click", "1"});
  EXPECT_TRUE(PumpUntil([&] { return Xprop(window, "WM_STATE").find("Iconic") != std::string::npos; }))
      << Xprop(window, "WM_STATE");
  EXPECT_NE(Xprop(window, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN"), std::string::npos)
      << Xprop(window, "_NET_WM_STATE");
  PropertyWrite(MainWindow, kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kNormal));
  EXPECT_TRUE(PumpUntil([&] { return Xprop(window, "WM_STATE").find("Normal") != std::string::npos; }));
}

// The window manager, not the program, brings a minimised window back (a task bar, a key):
// a later hide and show, as the top-edge dock makes, must show the window, not an icon.
TEST_F(ChromeOnX, AWindowTheWindowManagerRestoredShowsNormallyAfterAHide) {
  PlaceMainWindow(100, 100);
  const xcb_window_t window = SystemWindowOf(MainWindow);
  PropertyWrite(MainWindow, kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kMinimised));
  ASSERT_TRUE(PumpUntil([&] { return Xprop(window, "WM_STATE").find("Iconic") != std::string::npos; }));
  Xdotool({"windowactivate", Number(static_cast<int>(window))});
  ASSERT_TRUE(PumpUntil([&] { return Xprop(window, "WM_STATE").find("Normal") != std::string::npos; }));
  ASSERT_TRUE(PumpUntil([] { return PropertyReadInt(MainWindow, kWindowItself, Property::kWindowState) ==
                                    static_cast<int32_t>(WindowState::kNormal); }));

  PropertyWrite(MainWindow, kWindowItself, Property::kVisible, 0);
  ASSERT_TRUE(PumpUntil([&] { return !display_.Viewable(window); }));
  PropertyWrite(MainWindow, kWindowItself, Property::kVisible, 1);
  EXPECT_TRUE(PumpUntil([&] { return display_.Viewable(window); })) << Xprop(window, "WM_STATE");
  EXPECT_NE(Xprop(window, "WM_STATE").find("Normal"), std::string::npos) << Xprop(window, "WM_STATE");
}

// The window is drawn for its own size: larger, it showed a bare white area; smaller, it hid
// its own buttons. The window manager is told so and keeps it.
TEST_F(ChromeOnX, TheWindowManagerCannotResizeTheWindow) {
  PlaceMainWindow(100, 100);
  const xcb_window_t window = SystemWindowOf(MainWindow);
  const std::string hints = Xprop(window, "WM_NORMAL_HINTS");
  EXPECT_NE(hints.find("minimum size: 653 by 653"), std::string::npos) << hints;
  EXPECT_NE(hints.find("maximum size: 653 by 653"), std::string::npos) << hints;
  for (const auto& [width, height] : {std::pair{900, 700}, std::pair{300, 200}}) {
    Xdotool({"windowsize", Number(static_cast<int>(window)), Number(width), Number(height)});
    // The window manager answers requests in their order: once the move asked for after the
    // resize shows, the resize has been answered too.
    PlaceMainWindow(100 + width / 100, 100);
    EXPECT_EQ(display_.Size(window), QSize(653, 653)) << "asked for " << width << "x" << height;
    EXPECT_EQ(PropertyReadInt(MainWindow, kWindowItself, Property::kWidth), 653);
    EXPECT_EQ(PropertyReadInt(MainWindow, kWindowItself, Property::kHeight), 653);
  }
}

// Without a compositor, as here, a window's clear pixels show black: around its shape the
// balloon must show the window beneath, above the point and below it (near the screen's top).
TEST_F(ChromeOnX, ABalloonShowsTheWindowBeneathAroundItsShape) {
  struct Case {
    int window_top;
    QPoint point;
    bool stem_up;
  };
  for (const Case& c : {Case{100, QPoint(400, 400), false}, Case{0, QPoint(400, 8), true}}) {
    PlaceMainWindow(100, c.window_top);
    Xdotool({"mousemove", "900", "700"});
    const QRect around(c.point.x() - 40, c.stem_up ? c.point.y() : c.point.y() - 120, 400, 120);
    const QImage before = display_.Grab(around);
    ASSERT_FALSE(before.isNull());
    BalloonTipShow(MainWindow, 气球提示框1, "已收藏本图片"_gbk, c.point.x(), c.point.y());
    QWidget* balloon = ControlWidget(MainWindow, 气球提示框1);
    ASSERT_NE(balloon, nullptr);
    // It stays until looked at, however slow the machine.
    ControlWidget(MainWindow, kWindowItself)->findChild<QTimer*>("balloon_close_timer")->stop();
    const QRect shown = balloon->geometry();
    ASSERT_TRUE(around.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    // Its left border, half way down its body, in the border's colour: drawn.
    const QPoint border(shown.left(), c.stem_up ? shown.top() + 10 + (shown.height() - 10) / 2
                                                : shown.top() + (shown.height() - 10) / 2);
    ASSERT_TRUE(PumpUntil([&] {
      const QImage look = display_.Grab(QRect(border, QSize(1, 1)));
      return !look.isNull() && qBlue(look.pixel(0, 0)) > 200 && qRed(look.pixel(0, 0)) < 120;
    })) << "the balloon was never drawn";
    const QImage after = display_.Grab(around);
    // The corners of its rectangle, and the stem's row away from the stem, lie outside it.
    const int stem_row = c.stem_up ? shown.top() + 2 : shown.bottom() - 2;
    const QPoint outside[] = {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight(),
                              QPoint(shown.left() + 2, stem_row), QPoint(shown.right() - 4, stem_row)};
    for (const QPoint& at : outside) {
      const QPoint in_grab = at - around.topLeft();
      EXPECT_EQ(QColor(after.pixel(in_grab)).name().toStdString(), QColor(before.pixel(in_grab)).name().toStdString())
          << "at " << at.x() << "," << at.y() << (c.stem_up ? ", stem up" : ", stem down");
    }
    const QPoint padding = border + QPoint(4, 0) - around.topLeft();
    EXPECT_EQ(QColor(after.pixel(padding)).name().toStdString(), "#ffffff") << "the balloon's body is white";
    balloon->hide();
  }
}

TEST_F(ChromeOnX, ADockedWindowSlidesUpLeavesTheStripAndComesBackFromIt) {
  PlaceMainWindow(100, 0);
  Xdotool({"mousemove", "900", "500"});
  const xcb_window_t window = SystemWindowOf(MainWindow);

  SlideWatch up(window, 100, 653);
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 100);
  ASSERT_TRUE(PumpUntil([] { return main_hidden_at_top; })) << "the timer never hid the window";
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 0);  // until the reveal has been looked at
  ASSERT_TRUE(PumpUntil([&] { return !display_.Viewable(window); })) << "the window stayed on the screen";
  up.Stop();
  EXPECT_EQ(up.Unanswered(), 0);
  EXPECT_GE(up.Steps(), 5) << "the slide up jumped instead of sliding";
  EXPECT_GE(up.DrawnShare(), 0.5) << "the window went blank while sliding up";
  const xcb_window_t strip = SystemWindowOf(DockStripWindow);
  ASSERT_NE(strip, 0u);
  EXPECT_TRUE(PumpUntil([&] { return display_.Viewable(strip); }));
  EXPECT_EQ(display_.Place(strip), QPoint(100, 0));
  EXPECT_EQ(display_.Size(strip), QSize(653, 1));

  SlideWatch down(window, 100, 653);
  Xdotool({"mousemove", "300", "0"});
  ASSERT_TRUE(PumpUntil([] { return !main_hidden_at_top; })) << "the strip did not bring the window back";
  EXPECT_TRUE(PumpUntil([&] { return display_.Viewable(window); }));
  EXPECT_TRUE(PumpUntil([&] { return display_.Place(window) == QPoint(100, 0); }));
  down.Stop();
  EXPECT_EQ(down.Unanswered(), 0);
  EXPECT_GE(down.Steps(), 5) << "the slide down jumped instead of sliding";
  EXPECT_GE(down.DrawnShare(), 0.5) << "the part of the window uncovered by the slide down stayed blank";
  EXPECT_FALSE(display_.Viewable(strip));
  EXPECT_FALSE(WindowIsLoaded(DockStripWindow));
  EXPECT_TRUE(
      PumpUntil([&] { return Xprop(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; }))
      << "not top-most after the reveal: " << Xprop(window, "_NET_WM_STATE");

  // The pointer now lies on the window: the next tick keeps it there and drops top-most.
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 100);
  EXPECT_TRUE(
      PumpUntil([&] { return Xprop(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") == std::string::npos; }));
  EXPECT_FALSE(main_hidden_at_top);
  EXPECT_EQ(display_.Place(window), QPoint(100, 0));
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 0);
}

}  // namespace
