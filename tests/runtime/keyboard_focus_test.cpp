// Where typed keys go after a press: a press on a control that takes no keys (disabled, a
// label, a picture, a page, a button, the window's own ground) takes the keyboard focus away
// from the edit box that had it, and a press on an edit box gives it the focus. The presses and
// keys come through the window system, as the X server delivers them, so Qt's own choice of the
// widget a press focuses is what is tested.
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "runtime/edit_box.h"
#include "runtime_fixture.h"

namespace {

constexpr WindowId kWindow = 9;
enum : ControlId { kSkin = 1, kSearch, kPage, kJump, kOther, kKitLabel, kPlainLabel, kPicture, kButton };

const ControlDescription kControls[] = {
    {.number = kSkin, .name = "skin", .kind = ControlKind::kWindowEx, .width = 48, .height = 48},
    {.number = kSearch, .name = "search", .kind = ControlKind::kEditboxEx, .left = 10, .top = 10, .width = 140,
     .height = 30},
    {.number = kPlainLabel, .name = "plain", .kind = ControlKind::kLabel, .left = 170, .top = 10, .width = 60,
     .height = 30, .caption = "标签"},
    {.number = kPage, .name = "page", .kind = ControlKind::kMinutesboxEx, .left = 0, .top = 50, .width = 320,
     .height = 150},
    {.number = kJump, .name = "jump", .kind = ControlKind::kEditboxEx, .parent = kPage, .left = 10, .top = 10, .width = 40,
     .height = 32, .disabled = true},
    {.number = kOther, .name = "other", .kind = ControlKind::kEditboxEx, .parent = kPage, .left = 60, .top = 10,
     .width = 60, .height = 32},
    {.number = kKitLabel, .name = "kit label", .kind = ControlKind::kLabelEx, .parent = kPage, .left = 130, .top = 10,
     .width = 60, .height = 30, .caption = "第1页"},
    {.number = kPicture, .name = "picture", .kind = ControlKind::kPictureEx, .parent = kPage, .left = 10, .top = 60,
     .width = 100, .height = 80},
    {.number = kButton, .name = "button", .kind = ControlKind::kButtonEx, .parent = kPage, .left = 200, .top = 10,
     .width = 60, .height = 30, .caption = "跳转"},
};

const WindowDescription kDescription = Describe(kWindow, kControls);

// A press on a control or place of the window, and the edit box that takes the keys typed
// after it (none: kWindowItself).
struct PressCase {
  const char* what;
  ControlId control;  // kWindowItself: the window's own ground
  QPoint at;          // within the control; a null point is its centre
  ControlId takes_keys;
};

class KeyboardFocusTest : public OneWindowTest {
 protected:
  KeyboardFocusTest() : OneWindowTest(kDescription) {}

  void SetUp() override {
    OneWindowTest::SetUp();
    window_ = ControlWidget(kWindow, kWindowItself);
    window_->activateWindow();
    ASSERT_TRUE(PumpUntil([this] { return window_->isActiveWindow(); }));
  }

  // A left click as the window system delivers it, at a place within a control.
  void Press(ControlId control, QPoint at = QPoint()) {
    QWidget* widget = ControlWidget(kWindow, control);
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(window_, at));
  }

  // Keys go to the window that has the focus and within it to the widget with the focus.
  static void Type(const char* keys) { QTest::keyClicks(nullptr, QString::fromLatin1(keys)); }

  static std::string Text(ControlId box) { return PropertyReadText(kWindow, box, Property::kText).ToUtf8(); }

  // The edit box whose editor has the keyboard focus; kWindowItself when none has it.
  static ControlId BoxWithFocus() {
    for (ControlId box : {kSearch, kJump, kOther}) {
      auto* edit = dynamic_cast<runtime_detail::KitEditBox*>(ControlWidget(kWindow, box));
      if (edit != nullptr && edit->Editor()->hasFocus()) return box;
    }
    return kWindowItself;
  }

  QWidget* window_ = nullptr;
};

TEST_F(KeyboardFocusTest, APressElsewhereTakesTheKeysFromTheBoxThatHadThem) {
  const PressCase cases[] = {
      {"the disabled jump box", kJump, QPoint(), kWindowItself},
      {"a kit label", kKitLabel, QPoint(), kWindowItself},
      {"a plain label", kPlainLabel, QPoint(), kWindowItself},
      {"a picture box", kPicture, QPoint(), kWindowItself},
      {"an enabled button", kButton, QPoint(), kWindowItself},
      {"the tab page's ground", kPage, QPoint(300, 140), kWindowItself},
      {"the window's ground", kWindowItself, QPoint(300, 220), kWindowItself},
      {"another edit box", kOther, QPoint(), kOther},
      {"another edit box's field beside its editor", kOther, QPoint(2, 2), kOther},
      {"the search box's field beside its editor", kSearch, QPoint(2, 2), kSearch},
  };
  for (const PressCase& press : cases) {
    SCOPED_TRACE(press.what);
    for (ControlId box : {kSearch, kJump, kOther}) PropertyWrite(kWindow, box, Property::kText, GbkText());
    Press(kSearch);
    ASSERT_EQ(BoxWithFocus(), kSearch) << "a press on the search box gives it the keys";
    Type("dog");
    ASSERT_EQ(Text(kSearch), "dog");

    Press(press.control, press.at);
    EXPECT_EQ(BoxWithFocus(), press.takes_keys);
    Type("40");
    EXPECT_EQ(Text(kSearch), press.takes_keys == kSearch ? "dog40" : "dog");
    EXPECT_EQ(Text(kOther), press.takes_keys == kOther ? "40" : "");
    EXPECT_EQ(Text(kJump), "") << "a disabled box took keys";
  }
}

// However a box loses the focus (a press elsewhere, disabled while its action loads, its page
// switched away), the keys go nowhere: not on to the next box, nor to the first box of the window
// once the window is left (a message box) and activated again.
TEST_F(KeyboardFocusTest, AFocusTakenFromABoxGoesToNoOtherBoxNorComesBackToOne) {
  const struct {
    const char* what;
    ControlId box;
    std::function<void()> take_focus;
  } cases[] = {
      {"a press on a label", kOther, [this] { Press(kKitLabel); }},
      {"the box disabled", kJump, [] { PropertyWrite(kWindow, kJump, Property::kDisabled, 1); }},
      {"its page hidden", kOther, [] { PropertyWrite(kWindow, kPage, Property::kVisible, 0); }},
  };
  for (const auto& check : cases) {
    SCOPED_TRACE(check.what);
    PropertyWrite(kWindow, kPage, Property::kVisible, 1);
    PropertyWrite(kWindow, kJump, Property::kDisabled, 0);
    for (ControlId box : {kSearch, kJump, kOther}) PropertyWrite(kWindow, box, Property::kText, GbkText());
    Press(check.box);
    ASSERT_EQ(BoxWithFocus(), check.box);

    check.take_focus();
    EXPECT_EQ(BoxWithFocus(), kWindowItself);
    Type("40");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return other.isActiveWindow(); }));
    window_->activateWindow();
    ASSERT_TRUE(PumpUntil([this] { return window_->isActiveWindow(); }));
    EXPECT_EQ(BoxWithFocus(), kWindowItself) << "activated again";
    Type("7");
    for (ControlId box : {kSearch, kJump, kOther}) EXPECT_EQ(Text(box), "") << "box " << box;
  }
}

}  // namespace
