// Reading and writing properties: start states from the description, every property the
// application uses, conversions, and what unknown addresses give.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "runtime_fixture.h"
#include "test_pictures.h"

namespace {

// Every read and write below addresses this id. A case giving any other id, such as 42, reaches a
// window that was never described.
constexpr WindowId kWindow = 3;
// Control numbers as placed in controls_. kUnknown is left out of the description, so reads of it
// show what an address without a control gives.
enum : ControlId {
  kLabel = 1,
  kPicBox,
  kKitLabel,
  kPicture,
  kProgress,
  kTimer,
  kEdit,
  kCheck,
  kDialog,
  kButton,
  kSkin,
  kUnknown = 99,
};

// Writes a solid 57x45 PNG into a temporary folder and describes eleven controls, several of which
// name that file. It then starts the run time with the one window loaded, so each test begins from
// the description's state.
class PropertiesTest : public RuntimeTest {
 protected:
  void SetUp() override {
    // The picture must be on disk before the run time starts, because the descriptions refer to it
    // only by path.
    ASSERT_TRUE(folder_.isValid());
    tab_picture_ = SolidPicture(57, 45, QColor(51, 204, 255), "PNG");
    QFile file(folder_.filePath("tab.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // tab_picture_ keeps the exact bytes written, so tests can compare a picture read back with
    // the file byte for byte.
    file.write(tab_picture_.Bytes().data(), tab_picture_.Length());
    file.close();
    // The path is held in a member because the descriptions take its c_str(). That pointer stays
    // valid only while picture_path_ lives unchanged, which is the whole test.
    picture_path_ = folder_.filePath("tab.png").toStdString();
    // Controls given no font get one that depends on their kind. The first test expects 宋体 9 for
    // the plain label and 宋体 12 for the extended one.
    controls_ = {
        {.number = kSkin, .name = "skin", .kind = ControlKind::kWindowEx, .width = 48, .height = 48,
         .background_picture = picture_path_.c_str()},
        {.number = kLabel, .name = "label", .kind = ControlKind::kLabel, .left = 117, .top = 6, .width = 57, .height = 45,
         .caption = "搜索", .text_colour = 0x606060, .background_picture = picture_path_.c_str(),
         .pointer = MousePointer::kHand},
        {.number = kPicBox, .name = "picbox", .kind = ControlKind::kPicBox, .left = 0, .top = 60, .width = 96, .height = 24,
         .picture = picture_path_.c_str()},
        {.number = kKitLabel, .name = "kit label", .kind = ControlKind::kLabelEx, .left = 0, .top = 90, .width = 80,
         .height = 32, .caption = "4990/4490"},
        {.number = kPicture, .name = "picture", .kind = ControlKind::kPictureEx, .left = 100, .top = 60, .width = 150,
         .height = 180},
        {.number = kProgress, .name = "progress", .kind = ControlKind::kProgressbarEx, .left = 0, .top = 130, .width = 90,
         .height = 10},
        {.number = kTimer, .name = "timer", .kind = ControlKind::kTimer, .visible = false},
        {.number = kEdit, .name = "edit", .kind = ControlKind::kEditboxEx, .left = 0, .top = 150, .width = 90, .height = 30,
         .font = {"幼圆", 26}, .disabled = true},
        {.number = kCheck, .name = "check", .kind = ControlKind::kChoiceboxEx, .left = 0, .top = 190, .width = 90,
         .height = 30, .caption = "快速找图", .checked = true},
        {.number = kDialog, .name = "dialog", .kind = ControlKind::kCommonDlg, .visible = false,
         .dialog_title = "打开一张图片", .dialog_filter = "图片|*.png"},
        {.number = kButton, .name = "button", .kind = ControlKind::kButtonEx, .left = 260, .top = 60, .width = 50,
         .height = 30, .caption = "上一页", .visible = false},
    };
    // Describe places the window at 40,40 with size 320x240 and sets no caption, so the caption is
    // filled in afterwards. The first test reads these back.
    description_ = Describe(kWindow, controls_);
    description_.caption = "main";
    // Start keeps a pointer to description_, and description_ holds a span over controls_. Both
    // members must therefore stay in place, and controls_ must not be resized, until RuntimeTest's
    // TearDown ends the run.
    Start({&description_});
    ASSERT_TRUE(WindowLoad(kWindow));
  }

  QTemporaryDir folder_;
  ByteArray tab_picture_;
  std::string picture_path_;
  std::vector<ControlDescription> controls_;
  WindowDescription description_;
};

// Each case reads one property right after load. The expected value comes from the description,
// from a kind's default or from Describe. Captions given in UTF-8 in the description read back as
// GBK text.
TEST_F(PropertiesTest, ControlsStartInTheStateTheirDescriptionGives) {
  const struct {
    ControlId control;
    Property property;
    PropertyValue expected;
  } cases[] = {
      {kLabel, Property::kCaption, GbkText::FromUtf8("搜索")},
      {kLabel, Property::kTextColour, 0x606060},
      {kLabel, Property::kMousePointer, static_cast<int32_t>(MousePointer::kHand)},
      {kLabel, Property::kLeft, 117},
      {kLabel, Property::kHeight, 45},
      {kLabel, Property::kFont, FontValue{GbkText::FromUtf8("宋体"), 9}},
      {kKitLabel, Property::kFont, FontValue{GbkText::FromUtf8("宋体"), 12}},
      {kEdit, Property::kFont, FontValue{GbkText::FromUtf8("幼圆"), 26}},
      {kEdit, Property::kDisabled, 1},
      {kEdit, Property::kText, GbkText()},
      {kCheck, Property::kChecked, 1},
      {kButton, Property::kVisible, 0},
      {kButton, Property::kDisabled, 0},
      {kProgress, Property::kProgressPosition, 0},
      {kTimer, Property::kTimerPeriod, 0},
      {kDialog, Property::kDialogKind, static_cast<int32_t>(DialogKind::kOpenFile)},
      {kPicture, Property::kPicture, ByteArray()},
      {kWindowItself, Property::kCaption, GbkText("main")},
      {kWindowItself, Property::kLeft, 40},
      {kWindowItself, Property::kWidth, 320},
      {kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kNormal)},
      {kWindowItself, Property::kTopMost, 0},
  };
  for (const auto& check : cases) {
    EXPECT_EQ(PropertyRead(kWindow, check.control, check.property), check.expected)
        << "control " << check.control << ", property " << static_cast<int>(check.property);
  }
  // A picture reads back as the very bytes of its file.
  EXPECT_EQ(PropertyReadBytes(kWindow, kLabel, Property::kBackgroundPicture), tab_picture_);
  // The same holds for the picture box's picture and for the skin window's background, both
  // described with the same path.
  EXPECT_EQ(PropertyReadBytes(kWindow, kPicBox, Property::kPicture), tab_picture_);
  EXPECT_EQ(PropertyReadBytes(kWindow, kSkin, Property::kBackgroundPicture), tab_picture_);
}

// Each case writes and then reads at once, on controls shared by all cases, so later cases see
// earlier writes. Where the expected value differs from the written one, the run time has
// converted it. A progress position of 150 reads 100 and -3 reads 0. A top of 7.9 reads 7. The
// cases also expect the dialog kind kSaveFile and the window state kMinimised each to read as 1.
TEST_F(PropertiesTest, AWrittenValueReadsBack) {
  // Two frames of different colours, so the picture written is an animated GIF.
  const ByteArray gif = GifOfFrames({0, 1});
  // A font with some of its flags set, so the round trip must keep the flags as well as the name
  // and the size.
  const FontValue swatch{GbkText::FromUtf8("隶书"), 26, true, false, true, false};
  const struct {
    ControlId control;
    Property property;
    PropertyValue written;
    PropertyValue expected;
  } cases[] = {
      {kLabel, Property::kCaption, GbkText::FromUtf8("收藏"), GbkText::FromUtf8("收藏")},
      {kLabel, Property::kTextColour, 0xFFFF00, 0xFFFF00},
      {kLabel, Property::kBackgroundPicture, ByteArray(), ByteArray()},
      {kLabel, Property::kVisible, 0, 0},
      {kLabel, Property::kMousePointer, static_cast<int32_t>(MousePointer::kDefault), 0},
      {kLabel, Property::kLeft, -20, -20},
      {kLabel, Property::kWidth, 91, 91},
      {kLabel, Property::kTop, 7.9, 7},  // a double is cut toward zero
      {kKitLabel, Property::kFont, swatch, swatch},
      {kKitLabel, Property::kDisabled, 1, 1},
      {kPicture, Property::kPicture, gif, gif},
      {kPicBox, Property::kPicture, gif, gif},  // kept as given even where it cannot be drawn
      {kProgress, Property::kProgressPosition, 70, 70},
      {kProgress, Property::kProgressPosition, 150, 100},
      {kProgress, Property::kProgressPosition, -3, 0},
      {kTimer, Property::kTimerPeriod, 1000, 1000},
      {kEdit, Property::kText, GbkText::FromUtf8("关键词"), GbkText::FromUtf8("关键词")},
      {kEdit, Property::kCaption, GbkText("12"), GbkText("12")},
      {kEdit, Property::kTextColour, 0x0000FF, 0x0000FF},
      {kEdit, Property::kBackgroundPicture, gif, gif},
      {kCheck, Property::kChecked, 0, 0},
      {kButton, Property::kCaption, GbkText::FromUtf8("首页"), GbkText::FromUtf8("首页")},
      {kDialog, Property::kDialogKind, static_cast<int32_t>(DialogKind::kSaveFile), 1},
      {kDialog, Property::kFileName, GbkText("/tmp/a.png"), GbkText("/tmp/a.png")},
      {kWindowItself, Property::kCaption, GbkText("111"), GbkText("111")},
      {kWindowItself, Property::kTop, -653, -653},
      {kWindowItself, Property::kTopMost, 1, 1},
      {kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kMinimised), 1},
      {kWindowItself, Property::kVisible, 0, 0},
  };
  for (const auto& check : cases) {
    PropertyWrite(kWindow, check.control, check.property, check.written);
    EXPECT_EQ(PropertyRead(kWindow, check.control, check.property), check.expected)
        << "control " << check.control << ", property " << static_cast<int>(check.property);
  }
}

// Each write pairs a property with a value of another type, or gives 1e12 for a coordinate. That
// number lies far outside the 32-bit range and is dropped rather than cut, unlike 7.9 in the test
// above. The reads then find every start value untouched.
TEST_F(PropertiesTest, AWriteOfTheWrongTypeChangesNothing) {
  PropertyWrite(kWindow, kLabel, Property::kCaption, 5);
  PropertyWrite(kWindow, kLabel, Property::kTextColour, GbkText("red"));
  PropertyWrite(kWindow, kPicture, Property::kPicture, GbkText("GIF"));
  PropertyWrite(kWindow, kCheck, Property::kChecked, ByteArray());
  PropertyWrite(kWindow, kLabel, Property::kLeft, 1e12);
  EXPECT_EQ(PropertyReadText(kWindow, kLabel, Property::kCaption), GbkText::FromUtf8("搜索"));
  EXPECT_EQ(PropertyReadInt(kWindow, kLabel, Property::kTextColour), 0x606060);
  EXPECT_EQ(PropertyReadBytes(kWindow, kPicture, Property::kPicture), ByteArray());
  EXPECT_EQ(PropertyReadInt(kWindow, kCheck, Property::kChecked), 1);
  EXPECT_EQ(PropertyReadInt(kWindow, kLabel, Property::kLeft), 117);
}

// A control that was never described, a window id that was never described and a property the
// control's kind lacks all give the empty value of the property's type. That is empty text, empty
// bytes, a default font or 0.
TEST_F(PropertiesTest, UnknownAddressesAndForeignPropertiesReadEmpty) {
  const struct {
    WindowId window;
    ControlId control;
    Property property;
    PropertyValue expected;
  } cases[] = {
      {kWindow, kUnknown, Property::kCaption, GbkText()},
      {kWindow, kUnknown, Property::kPicture, ByteArray()},
      {kWindow, kUnknown, Property::kFont, FontValue()},
      {kWindow, kUnknown, Property::kLeft, 0},
      {42, kWindowItself, Property::kWidth, 0},
      {kWindow, kLabel, Property::kChecked, 0},  // a label has no checked state
      {kWindow, kTimer, Property::kPicture, ByteArray()},
  };
  for (const auto& check : cases) {
    // Because a write comes before each read, every case also shows that nothing was stored for
    // the address.
    PropertyWrite(check.window, check.control, check.property, 1);  // ignored
    EXPECT_EQ(PropertyRead(check.window, check.control, check.property), check.expected)
        << "window " << check.window << ", control " << check.control;
  }
}

// Once the window is destroyed its controls read empty. The test passes only if the later write to
// the gone label returns without effect.
TEST_F(PropertiesTest, AfterItsWindowIsDestroyedAControlReadsEmpty) {
  WindowDestroy(kWindow);
  EXPECT_EQ(PropertyReadText(kWindow, kLabel, Property::kCaption), GbkText());
  PropertyWrite(kWindow, kLabel, Property::kCaption, GbkText("x"));
}

}  // namespace
