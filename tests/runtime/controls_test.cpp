// What the controls do with input: the events they raise, with which arguments, and when.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMovie>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>

#include "log_capture.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime_fixture.h"
#include "test_pictures.h"

namespace {

// The one window of these tests.
constexpr WindowId kWindow = 7;
enum : ControlId {
  kEdit = 1,
  kLines,
  kCheck,
  kButton,
  kPlainLabel,
  kKitLabel,
  kPicture,
  kPage,
  kOnPage,
  kTimer,
  kBalloon,
  kSkin,
  kPathLabel,
  kEditOnPage,
};

// The handlers below record into these globals. SetUp clears all of them except changed_to, which
// the test that uses it clears itself for each box.
std::vector<EventArgs> raised;
std::vector<GbkText> content_when_typed;
std::vector<int32_t> checked_when_clicked;
std::vector<GbkText> changed_to;

// It reads the text when the event runs, so the recorded value shows whether the change has
// already happened.
bool RecordContent(const EventArgs& args) {
  changed_to.push_back(PropertyReadText(args.window, args.control, Property::kText));
  return true;
}

bool Record(const EventArgs& args) {
  raised.push_back(args);
  return true;
}

// Returning false drops the typed character. The text it reads is the content before that
// character is taken.
bool RefuseX(const EventArgs& args) {
  raised.push_back(args);
  content_when_typed.push_back(PropertyReadText(args.window, args.control, Property::kText));
  return args.character != 'x';
}

// It reads the checked state inside the click, which shows whether the box flipped before its
// handler ran.
bool ReadCheckedState(const EventArgs& args) {
  checked_when_clicked.push_back(PropertyReadInt(args.window, args.control, Property::kChecked));
  return true;
}

// kOnPage is listed before its parent kPage on purpose, and the skin is declared at 48x48 although
// it then covers the whole window. The timer and the balloon start hidden, and the path label
// shortens its caption in the middle.
const ControlDescription kControls[] = {
    {.number = kSkin, .name = "skin", .kind = ControlKind::kWindowEx, .width = 48, .height = 48},
    {.number = kEdit, .name = "edit", .kind = ControlKind::kEditboxEx, .left = 4, .top = 4, .width = 120, .height = 30},
    {.number = kLines, .name = "lines", .kind = ControlKind::kEditboxEx, .left = 4, .top = 40, .width = 120, .height = 60,
     .multiline = true},
    {.number = kCheck, .name = "check", .kind = ControlKind::kChoiceboxEx, .left = 130, .top = 4, .width = 90, .height = 24,
     .caption = "快速找图"},
    {.number = kButton, .name = "button", .kind = ControlKind::kButtonEx, .left = 130, .top = 40, .width = 60, .height = 30,
     .caption = "下一页"},
    {.number = kPlainLabel, .name = "plain", .kind = ControlKind::kLabel, .left = 200, .top = 40, .width = 57, .height = 45},
    {.number = kKitLabel, .name = "kit", .kind = ControlKind::kLabelEx, .left = 200, .top = 90, .width = 57, .height = 20},
    {.number = kPicture, .name = "picture", .kind = ControlKind::kPictureEx, .left = 4, .top = 110, .width = 150, .height = 100},
    {.number = kOnPage, .name = "on page", .kind = ControlKind::kLabelEx, .parent = kPage, .left = 5, .top = 6, .width = 30,
     .height = 10},
    {.number = kPage, .name = "page", .kind = ControlKind::kMinutesboxEx, .left = 160, .top = 120, .width = 100, .height = 100},
    {.number = kEditOnPage, .name = "edit on page", .kind = ControlKind::kEditboxEx, .parent = kPage, .left = 5,
     .top = 40, .width = 80, .height = 30},
    {.number = kTimer, .name = "timer", .kind = ControlKind::kTimer, .visible = false},
    {.number = kBalloon, .name = "balloon", .kind = ControlKind::kQTip, .visible = false},
    {.number = kPathLabel, .name = "path", .kind = ControlKind::kLabelEx, .left = 4, .top = 220, .width = 160,
     .height = 32, .elide_middle = true},
};

// kEdit is the only box with a handler that can refuse a character. kKitLabel and kPicture take
// presses only to show that their arguments come empty.
const EventBinding kEvents[] = {
    {kEdit, EventKind::kCharacterTyped, RefuseX},
    {kEdit, EventKind::kGotFocus, Record},
    {kLines, EventKind::kCharacterTyped, Record},
    {kEdit, EventKind::kTextChanged, RecordContent},
    {kLines, EventKind::kTextChanged, RecordContent},
    {kCheck, EventKind::kClicked, ReadCheckedState},
    {kButton, EventKind::kClicked, Record},
    {kPlainLabel, EventKind::kLeftPress, Record},
    {kPlainLabel, EventKind::kRightPress, Record},
    {kPlainLabel, EventKind::kMouseMoved, Record},
    {kKitLabel, EventKind::kLeftPress, Record},
    {kPicture, EventKind::kRightPress, Record},
    {kTimer, EventKind::kPeriodic, Record},
    {kWindowItself, EventKind::kLeftPress, Record},
};

const WindowDescription kDescription = Describe(kWindow, kControls, kEvents);

class ControlsTest : public OneWindowTest {
 protected:
  ControlsTest() : OneWindowTest(kDescription) {}
  // The recorders are globals that outlive each test, so they are emptied before the window is
  // built again.
  void SetUp() override {
    raised.clear();
    content_when_typed.clear();
    checked_when_clicked.clear();
    OneWindowTest::SetUp();
  }
};

TEST_F(ControlsTest, AnEditBoxAsksBeforeTakingACharacterAndDropsItOnFalse) {
  // For a, x, b and 中 all four events are raised, the refused x among them, but only a, b and 中
  // reach the text.
  for (char32_t typed : {U'a', U'x', U'b', U'中'}) SimulateTypedCharacter(kWindow, kEdit, typed);
  EXPECT_EQ(PropertyReadText(kWindow, kEdit, Property::kText), GbkText::FromUtf8("ab中"));
  ASSERT_EQ(raised.size(), 4u);
  EXPECT_EQ(raised[0].event, EventKind::kCharacterTyped);
  EXPECT_EQ(raised[1].character, 'x');
  // raised[3] holds 中, the fourth character typed.
  EXPECT_EQ(raised[3].character, 0xD6D0) << "a two-byte GBK character comes as lead * 256 + trail";
  // Each handler sees the content before its own character is taken.
  EXPECT_EQ(content_when_typed, (std::vector<GbkText>{GbkText(""), GbkText("a"), GbkText("a"), GbkText("ab")}));
}

TEST_F(ControlsTest, AnEditBoxReportsAChangeByTheUserAfterItHappenedButNotAPropertyWrite) {
  // Two writes, then a, b, x and backspace are typed, then "end" is written. kEdit refuses x, so
  // it reports a, ab, a; kLines reports a, ab, abx, ab. Neither reports any write, and backspace
  // counts as a change.
  for (ControlId box : {kEdit, kLines}) {
    raised.clear();
    changed_to.clear();
    PropertyWrite(kWindow, box, Property::kText, GbkText("zz"));
    PropertyWrite(kWindow, box, Property::kText, GbkText());
    for (char32_t typed : {U'a', U'b', U'x', U'\b'}) SimulateTypedCharacter(kWindow, box, typed);
    PropertyWrite(kWindow, box, Property::kText, GbkText("end"));
    const bool refuses_x = box == kEdit;
    const std::vector<GbkText> expected =
        refuses_x ? std::vector<GbkText>{GbkText("a"), GbkText("ab"), GbkText("a")}
                  : std::vector<GbkText>{GbkText("a"), GbkText("ab"), GbkText("abx"), GbkText("ab")};
    EXPECT_EQ(changed_to, expected) << "box " << box;
  }
}

TEST_F(ControlsTest, AnEditBoxFieldTurnsDarkForTextTooLightToShowOnWhite) {
  QWidget* box = ControlWidget(kWindow, kEdit);
  const struct {
    uint32_t text_colour;
    bool dark;
  } cases[] = {{0x000000, false}, {0x0000FF, false}, {0x606060, false},
               {0xFFFF00, true},  {0x00FFFF, true},  {0xFFFFFF, true}};
  for (const auto& check : cases) {
    PropertyWrite(kWindow, kEdit, Property::kTextColour, static_cast<int32_t>(check.text_colour));
    // The pixel is sampled 3 pixels in from the right edge, halfway down, which is field
    // background rather than text.
    const QColor field = box->grab().toImage().pixelColor(box->width() - 3, box->height() / 2);
    EXPECT_EQ(field.lightness() < 128, check.dark) << std::hex << check.text_colour;
    // The darker field leaves the stored text colour as it was written.
    EXPECT_EQ(PropertyReadInt(kWindow, kEdit, Property::kTextColour), static_cast<int32_t>(check.text_colour));
  }
}

TEST_F(ControlsTest, EnterIsACharacterEventAndStartsALineOnlyInAMultiLineBox) {
  for (char32_t typed : {U'a', U'\r', U'b'}) {
    SimulateTypedCharacter(kWindow, kEdit, typed);
    SimulateTypedCharacter(kWindow, kLines, typed);
  }
  // raised[2] is the Enter typed into kEdit: entry 0 is kEdit's a and entry 1 is kLines' a. The
  // one-line box drops the 13, and the multi-line box stores it as \r\n.
  EXPECT_EQ(raised[2].character, 13);
  EXPECT_EQ(PropertyReadText(kWindow, kEdit, Property::kText), GbkText("ab"));
  EXPECT_EQ(PropertyReadText(kWindow, kLines, Property::kText), GbkText("a\r\nb"));
  PropertyWrite(kWindow, kLines, Property::kText, GbkText("one\r\ntwo"));
  // A multi-line box's caption reads back its text, line breaks included.
  EXPECT_EQ(PropertyReadText(kWindow, kLines, Property::kCaption), GbkText("one\r\ntwo"));
}

TEST_F(ControlsTest, AnEditBoxReportsGettingTheFocus) {
  SimulateFocus(kWindow, kEdit);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].event, EventKind::kGotFocus);
  EXPECT_EQ(raised[0].control, kEdit);
}

// Switching a tab page away must not leave its edit box taking the keys typed on the next one.
TEST_F(ControlsTest, AHiddenPageGivesUpTheKeyboardFocus) {
  // Before the page is hidden, the test checks that the focus really lies inside the box on it.
  QWidget* window = ControlWidget(kWindow, kWindowItself);
  QWidget* box = ControlWidget(kWindow, kEditOnPage);
  SimulateFocus(kWindow, kEditOnPage);
  ASSERT_NE(window->focusWidget(), nullptr);
  ASSERT_TRUE(box->isAncestorOf(window->focusWidget()));
  PropertyWrite(kWindow, kPage, Property::kVisible, 0);
  EXPECT_TRUE(window->focusWidget() == nullptr || window->focusWidget()->isVisible())
      << "the focus stays in a control out of sight";
  // The page is shown again so the window is left as the test found it.
  PropertyWrite(kWindow, kPage, Property::kVisible, 1);
}

TEST_F(ControlsTest, ACheckBoxHasFlippedWhenItsClickedEventRuns) {
  // Two clicks record 1 and then 0, so the box flips before its handler reads it. The write after
  // them raises nothing.
  SimulateClick(kWindow, kCheck);
  SimulateClick(kWindow, kCheck);
  EXPECT_EQ(checked_when_clicked, (std::vector<int32_t>{1, 0}));
  PropertyWrite(kWindow, kCheck, Property::kChecked, 1);
  EXPECT_EQ(checked_when_clicked.size(), 2u) << "a write is no click";
  EXPECT_EQ(PropertyReadInt(kWindow, kCheck, Property::kChecked), 1);
}

TEST_F(ControlsTest, ADisabledButtonRaisesNoClick) {
  // Only the click before the box is disabled is raised.
  SimulateClick(kWindow, kButton);
  PropertyWrite(kWindow, kButton, Property::kDisabled, 1);
  SimulateClick(kWindow, kButton);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].event, EventKind::kClicked);
}

// The plain label reports the position and keys: 1 for the left press, 2 for the right press and 0
// for a move. The kit label and the picture report zeros, and word1 and word2 are 0 for all five.
TEST_F(ControlsTest, PlainMouseEventsCarryThePositionAndKeysAndKitOnesNothing) {
  SimulateLeftPress(kWindow, kPlainLabel, 20, 11);
  SimulateRightPress(kWindow, kPlainLabel, 3, 4);
  SimulateMouseMove(kWindow, kPlainLabel, 45, 35);
  SimulateLeftPress(kWindow, kKitLabel, 9, 9);
  SimulateRightPress(kWindow, kPicture, 9, 9);
  ASSERT_EQ(raised.size(), 5u);
  const struct {
    EventKind event;
    int32_t x, y, keys;
  } expected[] = {
      {EventKind::kLeftPress, 20, 11, 1},
      {EventKind::kRightPress, 3, 4, 2},
      {EventKind::kMouseMoved, 45, 35, 0},
      {EventKind::kLeftPress, 0, 0, 0},
      {EventKind::kRightPress, 0, 0, 0},
  };
  for (size_t i = 0; i < raised.size(); ++i) {
    EXPECT_EQ(raised[i].event, expected[i].event) << i;
    EXPECT_EQ(raised[i].x, expected[i].x) << i;
    EXPECT_EQ(raised[i].y, expected[i].y) << i;
    EXPECT_EQ(raised[i].keys, expected[i].keys) << i;
    EXPECT_EQ(raised[i].word1 + raised[i].word2, 0) << i;
  }
}

TEST_F(ControlsTest, TheSkinLetsTheMouseThroughToTheWindow) {
  QWidget* window = ControlWidget(kWindow, kWindowItself);
  // Although declared 48x48, the skin fills the window. childAt(300, 230) finds no widget there,
  // so the press goes to the window itself.
  EXPECT_EQ(ControlWidget(kWindow, kSkin)->geometry(), window->rect()) << "the surface is the whole window";
  EXPECT_EQ(window->childAt(300, 230), nullptr);
  SimulateLeftPress(kWindow, kWindowItself, 300, 230);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].control, kWindowItself);
}

TEST_F(ControlsTest, AControlOnATabPageLivesOnItEvenWhenListedBeforeIt) {
  QWidget* page = ControlWidget(kWindow, kPage);
  // The control becomes the page's child even though it was created first, and its left of 5 is
  // measured from the page.
  EXPECT_EQ(ControlWidget(kWindow, kOnPage)->parentWidget(), page);
  EXPECT_EQ(PropertyReadInt(kWindow, kOnPage, Property::kLeft), 5);
  // Hiding the page hides the child's widget, but the child's own visible property still reads 1.
  PropertyWrite(kWindow, kPage, Property::kVisible, 0);
  EXPECT_FALSE(ControlWidget(kWindow, kOnPage)->isVisible());
  EXPECT_EQ(PropertyReadInt(kWindow, kOnPage, Property::kVisible), 1) << "its own flag stays";
}

TEST_F(ControlsTest, ATimerRaisesItsEventOncePerPeriodAndStopsAtZero) {
  auto ticks = [] {
    return std::count_if(raised.begin(), raised.end(), [](const EventArgs& args) { return args.event == EventKind::kPeriodic; });
  };
  // A stopped clock raises nothing, however long one waits.
  const auto* clock = ControlWidget(kWindow, kWindowItself)->findChild<QTimer*>("timer_control_clock");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(PropertyReadInt(kWindow, kTimer, Property::kTimerPeriod), 0);
  EXPECT_FALSE(clock->isActive()) << "period 0 does not fire";
  // With a 5 ms period the test waits for two ticks, then sets 0. One processEvents afterwards
  // shows that no tick already queued arrives late.
  PropertyWrite(kWindow, kTimer, Property::kTimerPeriod, 5);
  ASSERT_TRUE(PumpUntil([&] { return ticks() >= 2; }));
  PropertyWrite(kWindow, kTimer, Property::kTimerPeriod, 0);
  EXPECT_FALSE(clock->isActive());
  const auto ticked = ticks();
  QCoreApplication::processEvents();  // a tick already due goes with the clock
  EXPECT_EQ(ticks(), ticked);
}

TEST_F(ControlsTest, ABalloonShowsItsTextAtThePointAndClosesByItself) {
  BalloonTipShow(kWindow, kBalloon, GbkText::FromUtf8("已复制本图片"), 200, 300);
  QWidget* balloon = ControlWidget(kWindow, kBalloon);
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->isVisible());
  // The bottom of the rectangle is grown by one pixel so that a stem ending exactly at y 300
  // counts as touching.
  EXPECT_TRUE(balloon->geometry().adjusted(0, 0, 0, 1).contains(QPoint(200, 300))) << "its stem touches the point";
  auto* closer = ControlWidget(kWindow, kWindowItself)->findChild<QTimer*>("balloon_close_timer");
  ASSERT_NE(closer, nullptr);
  EXPECT_TRUE(closer->isActive());
  // Restarting the close timer at 0 makes it fire on the next pass of the event loop.
  closer->start(0);  // as if its display time had passed
  ASSERT_TRUE(PumpUntil([&] { return !balloon->isVisible(); }));
}

// The rows of a control, drawn alone on white, that hold any dark pixel.
std::vector<int> InkedRows(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

TEST_F(ControlsTest, AnElidingLabelShowsItsCaptionOnOneLineAndWholeInItsToolTip) {
  QWidget* label = ControlWidget(kWindow, kPathLabel);
  ASSERT_NE(label, nullptr);
  // The ink spans at most one line height, and the row count equals the span plus one. Together
  // these mean one unbroken band, so the label is not drawn on two lines. Both a short and a long
  // caption are checked, and the tooltip holds each whole in UTF-8.
  const int line = QFontMetrics(label->font()).height();
  for (const char* caption : {"D:/图片", "/home/用户/很长的收藏目录名字/second level folder/第三层/我的表情包收藏"}) {
    const GbkText text = GbkText::FromUtf8(caption);
    PropertyWrite(kWindow, kPathLabel, Property::kCaption, text);
    EXPECT_EQ(PropertyReadText(kWindow, kPathLabel, Property::kCaption), text) << "the caption itself stays whole";
    EXPECT_EQ(label->toolTip().toStdString(), caption);
    const std::vector<int> rows = InkedRows(label);
    ASSERT_FALSE(rows.empty()) << caption;
    EXPECT_LE(rows.back() - rows.front(), line) << caption << ": drawn on more than one line";
    EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << caption << ": lines apart";
  }
}

class PictureBoxTest : public ControlsTest {};

// The movie is paused so it only moves on at jumpToNextFrame. The middle pixel reads the first
// frame's colour, then the second's, then the first again, which shows it loops.
TEST_F(PictureBoxTest, AGifOfSeveralFramesPlaysFrameByFrame) {
  const ByteArray gif = GifOfFrames({0, 1});
  PropertyWrite(kWindow, kPicture, Property::kPicture, gif);
  EXPECT_EQ(PropertyReadBytes(kWindow, kPicture, Property::kPicture), gif);
  QWidget* box = ControlWidget(kWindow, kPicture);
  auto* movie = box->findChild<QMovie*>();
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->state(), QMovie::Running);
  movie->setPaused(true);
  const QPoint middle = box->rect().center();
  std::vector<QRgb> shown;
  for (int step = 0; step < 3; ++step) {
    shown.push_back(box->grab().toImage().pixel(middle));
    ASSERT_TRUE(movie->jumpToNextFrame());
  }
  EXPECT_EQ(shown, (std::vector<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}));
}

TEST_F(PictureBoxTest, AStillPictureIsScaledToFitWithItsAspectKept) {
  // 100x25 into 150x100: shown 146x36 across the middle, white above and below.
  PropertyWrite(kWindow, kPicture, Property::kPicture, SolidPicture(100, 25, Qt::green, "PNG"));
  const QImage shown = ControlWidget(kWindow, kPicture)->grab().toImage();
  // Worked through, the band spans x 2 to 148 and y 32 to 68. So (75,50) and (4,50) fall inside
  // it, while y 20 and y 80 fall above and below it.
  EXPECT_EQ(shown.pixel(75, 50), qRgb(0, 255, 0));
  EXPECT_EQ(shown.pixel(4, 50), qRgb(0, 255, 0));
  EXPECT_EQ(shown.pixel(75, 20), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(75, 80), qRgb(255, 255, 255));
}

TEST_F(PictureBoxTest, ANewPictureReplacesAPlayingGifAndEmptyBytesShowNothing) {
  PropertyWrite(kWindow, kPicture, Property::kPicture, GifOfFrames({0, 1}));
  PropertyWrite(kWindow, kPicture, Property::kPicture, SolidPicture(10, 10, Qt::blue, "BMP"));
  QWidget* box = ControlWidget(kWindow, kPicture);
  // The still picture leaves no QMovie behind. Empty bytes then blank the box to white.
  EXPECT_EQ(box->findChild<QMovie*>(), nullptr);
  EXPECT_EQ(box->grab().toImage().pixel(75, 50), qRgb(0, 0, 255));
  PropertyWrite(kWindow, kPicture, Property::kPicture, ByteArray());
  EXPECT_EQ(box->grab().toImage().pixel(75, 50), qRgb(255, 255, 255));
}

// A PNG whose pixel data fails its checksum: the header is whole, the picture never decodes.
ByteArray PngWithBrokenData() {
  std::string png = SolidPicture(20, 20, Qt::red, "PNG").Bytes();
  const std::size_t data = png.find("IDAT") + 4;
  for (std::size_t at = data; at < data + 8 && at < png.size(); ++at) png[at] = static_cast<char>(~png[at]);
  return ByteArray(png);
}

// A picture cut short: its header whole, its pixel data ending early.
ByteArray CutShort(const ByteArray& picture) { return picture.Left(picture.Length() / 2); }

// A picture with its pixel data, to cut short.
ByteArray Sky(const char* format) {
  QImage sky(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < sky.height(); ++y) {
    for (int x = 0; x < sky.width(); ++x) sky.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
  }
  return EncodedPicture(sky, format);
}

// What a box's warning says of a picture refused for its size: 10000x10000 pixels.
const std::string kTooLarge = " picture of 10000x10000 pixels, too large for the limit of 67108864 pixels; ";

// The byte length as decimal text, as the expected warnings spell it.
std::string Count(const ByteArray& bytes) { return std::to_string(bytes.Length()); }

// The one line is all the terminal gets: no line of another category (a decoder's own), and
// nothing printed past Qt's logging (a library's own error printing). It says what the bytes
// were and what the control shows instead.
TEST_F(PictureBoxTest, BytesThatShowNothingWriteOneWarningAndPicturesOrNoBytesNone) {
  struct Case {
    const char* name;
    ControlId box;
    Property property;
    ByteArray bytes;
    std::string warning;  // the whole line; empty: no line
  };
  const ByteArray broken = PngWithBrokenData();
  const ByteArray cut = CutShort(Sky("PNG"));
  const ByteArray gif = GifOfFrames({0, 1});
  const std::string kBox = "a picture box got ";
  const std::string kBlank = "it stays blank";
  const std::string kPlain = "a plain control got ";
  const std::string kNone = "it shows no picture";
  const Case cases[] = {
      {"a PNG", kPicture, Property::kPicture, SolidPicture(10, 10, Qt::blue, "PNG"), ""},
      {"a GIF", kPicture, Property::kPicture, gif, ""},
      {"no bytes", kPicture, Property::kPicture, ByteArray(), ""},
      {"an error page", kPicture, Property::kPicture, ByteArray("<html>404</html>"),
       kBox + "16 bytes that are no PNG, JPEG, GIF or BMP picture it takes; " + kBlank},
      {"a broken PNG", kPicture, Property::kPicture, broken,
       kBox + "a PNG picture of " + Count(broken) + " bytes that did not decode; " + kBlank},
      {"a PNG cut short", kPicture, Property::kPicture, cut,
       kBox + "a PNG picture of " + Count(cut) + " bytes that did not decode; " + kBlank},
      {"a JPEG cut short shows what it holds", kPicture, Property::kPicture, CutShort(Sky("JPG")), ""},
      {"a PNG too large", kPicture, Property::kPicture, PngClaiming(10000, 10000), kBox + "a PNG" + kTooLarge + kBlank},
      {"a JPEG too large", kPicture, Property::kPicture, JpegClaiming(10000, 10000),
       kBox + "a JPEG" + kTooLarge + kBlank},
      {"a GIF too large", kPicture, Property::kPicture, GifClaiming(10000, 10000), kBox + "a GIF" + kTooLarge + kBlank},
      {"a BMP too large", kPicture, Property::kPicture, BmpClaiming(10000, 10000), kBox + "a BMP" + kTooLarge + kBlank},
      {"a PNG on a plain label", kPlainLabel, Property::kBackgroundPicture, SolidPicture(10, 10, Qt::blue, "PNG"), ""},
      {"a broken PNG on a plain label", kPlainLabel, Property::kBackgroundPicture, broken,
       kPlain + "a PNG picture of " + Count(broken) + " bytes that did not decode; " + kNone},
      {"a PNG cut short on a plain label", kPlainLabel, Property::kBackgroundPicture, cut,
       kPlain + "a PNG picture of " + Count(cut) + " bytes that did not decode; " + kNone},
      {"a PNG too large on a plain label", kPlainLabel, Property::kBackgroundPicture, PngClaiming(10000, 10000),
       kPlain + "a PNG" + kTooLarge + kNone},
      {"a JPEG too large on a plain label", kPlainLabel, Property::kBackgroundPicture, JpegClaiming(10000, 10000),
       kPlain + "a JPEG" + kTooLarge + kNone},
      {"a GIF, which a plain label does not take", kPlainLabel, Property::kBackgroundPicture, gif,
       kPlain + Count(gif) + " bytes that are no PNG or JPEG picture it takes; " + kNone},
  };
  // kEvery captures every category, so a decoder's own line would also show up, while
  // StderrCapture catches anything printed past Qt's logging.
  LogCapture capture(LogCapture::Categories::kEvery);
  for (const Case& check : cases) {
    // A picture box's bytes also as a list's page gives them: decoded ahead on a worker first,
    // which refuses them too and still leaves the one line to the box.
    for (const bool ahead : {false, true}) {
      // Only the picture box gets the second, decoded-ahead pass; the plain label runs once.
      if (ahead && check.box != kPicture) continue;
      SCOPED_TRACE(std::string(check.name) + (ahead ? ", decoded ahead" : ""));
      StderrCapture terminal;
      if (ahead) DecodePictureAhead(kWindow, check.box, check.bytes);
      PropertyWrite(kWindow, check.box, check.property, check.bytes);
      EXPECT_EQ(terminal.Text(), "");
      const std::vector<LoggedLine> lines = LogCapture::Take();
      if (check.warning.empty()) {
        EXPECT_TRUE(lines.empty()) << lines.front().category << ": " << lines.front().text;
        continue;
      }
      // The single warning must sit in memefinder.pictures and match the whole expected line.
      EXPECT_EQ(ExpectOneWarning(lines, "memefinder.pictures"), check.warning);
    }
  }
}

// A box that must not go blank where it showed a picture takes only bytes it shows: any other
// leave it as it was, the picture it had on show, and one line says why and that it kept it.
TEST_F(PictureBoxTest, AWriteIfShownKeepsThePictureItHadForBytesItCannotShow) {
  // PictureWriteIfShown returns true only when the new bytes show. Otherwise the box keeps its
  // earlier bytes, stays shown and logs one line.
  struct Case {
    const char* name;
    ByteArray before;
    ByteArray bytes;
    std::string warning;  // the whole line; empty: the bytes show, and no line
  };
  const ByteArray blue = SolidPicture(10, 10, Qt::blue, "PNG");
  const ByteArray gif = GifOfFrames({0, 1});
  const ByteArray cut = CutShort(Sky("PNG"));
  const ByteArray broken = PngWithBrokenData();
  const std::string kBox = "a picture box got ";
  const std::string kKept = "it keeps the picture it had";
  const Case cases[] = {
      {"a picture it shows", blue, SolidPicture(10, 10, Qt::green, "JPG"), ""},
      {"a GIF it plays", blue, gif, ""},
      {"a PNG cut short", blue, cut, kBox + "a PNG picture of " + Count(cut) + " bytes that did not decode; " + kKept},
      {"a PNG too large", blue, PngClaiming(10000, 10000), kBox + "a PNG" + kTooLarge + kKept},
      {"an error page", blue, ByteArray("<html>404</html>"),
       kBox + "16 bytes that are no PNG, JPEG, GIF or BMP picture it takes; " + kKept},
      {"no bytes", blue, ByteArray(), kBox + "0 bytes that are no PNG, JPEG, GIF or BMP picture it takes; " + kKept},
      {"a broken PNG after a playing GIF", gif, broken,
       kBox + "a PNG picture of " + Count(broken) + " bytes that did not decode; " + kKept},
  };
  QWidget* box = ControlWidget(kWindow, kPicture);
  LogCapture capture;
  for (const Case& check : cases) {
    SCOPED_TRACE(check.name);
    // The earlier picture is written and grabbed first, and its log lines are dropped so only the
    // lines from the tested write remain.
    PropertyWrite(kWindow, kPicture, Property::kPicture, check.before);
    const QImage before = box->grab().toImage();
    LogCapture::Take();
    const bool shows = check.warning.empty();
    EXPECT_EQ(PictureWriteIfShown(kWindow, kPicture, check.bytes), shows);
    EXPECT_EQ(PropertyReadBytes(kWindow, kPicture, Property::kPicture), shows ? check.bytes : check.before);
    EXPECT_TRUE(PictureAreaOf(kWindow, kPicture).shown);
    const std::vector<LoggedLine> lines = LogCapture::Take();
    if (shows) {
      EXPECT_TRUE(lines.empty()) << lines.front().text;
      continue;
    }
    EXPECT_EQ(ExpectOneWarning(lines, "memefinder.pictures"), check.warning);
    // A GIF that was playing must still be running, while a still picture must look exactly as it
    // did before.
    if (auto* movie = box->findChild<QMovie*>()) {
      EXPECT_EQ(movie->state(), QMovie::Running) << "the GIF plays on";
    } else {
      EXPECT_EQ(box->grab().toImage(), before) << "the picture it had is what it shows";
    }
  }
  // What is no picture box takes nothing, and says nothing.
  const ByteArray label = PropertyReadBytes(kWindow, kPlainLabel, Property::kBackgroundPicture);
  EXPECT_FALSE(PictureWriteIfShown(kWindow, kPlainLabel, blue));
  EXPECT_EQ(PropertyReadBytes(kWindow, kPlainLabel, Property::kBackgroundPicture), label);
  EXPECT_TRUE(LogCapture::Take().empty());
}

}  // namespace
