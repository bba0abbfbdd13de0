// Every control of the four windows, loaded through the run time, stands in the start state
// its window's table gives: kind, parent, place, size, caption, visible, disabled, checked,
// and for the styled ones their font and colour, and their pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/windows/artwork.h"
#include "app/windows/window_numbers.h"
#include "base/gbk_text.h"
#include "loaded_windows.h"
#include "runtime/properties.h"

namespace {

using K = ControlKind;

// One row of a window's table: the control's name, which must match its described name exactly,
// and the start values read back through the run time. The fields after the caption default to a
// visible, enabled, unchecked control, so most rows stop at the caption and only hidden or
// disabled controls spell out the flags.
struct Expected {
  std::string name;
  ControlKind kind;
  std::string parent;  // empty: the window itself
  // Left and top are compared with the read-back place; width and height too, except for kWindowEx
  // rows, where they are compared with the description and the read size must be the whole
  // window's.
  int32_t left, top, width, height;
  // Converted with GbkText::FromUtf8 before comparing, so the rows are written in UTF-8 while the
  // run time holds GBK.
  std::string caption;  // UTF-8; empty: none
  bool visible = true;
  bool disabled = false;
  // Compared only for kChoiceboxEx controls; on any other kind the value is ignored.
  bool checked = false;
};

// Builds the main window's table: the listed rows, then 24 picture-grid rows and 15 font swatch
// rows made by the loops below.
std::vector<Expected> MainWindowControls() {
  // A child's parent field names another row; the test looks that name up in the description and
  // expects the child's parent number to equal that row's number. Of the five tab containers only
  // 搜索夹 starts visible.
  std::vector<Expected> rows = {
      {"窗口EX1", K::kWindowEx, "", 0, 0, 48, 48, ""},
      {"拖动窗口3", K::kTransLabel, "", 0, 0, 650, 6, ""},
      {"重载首页", K::kTransLabel, "", 0, 6, 115, 50, ""},
      {"拖动窗口1", K::kTransLabel, "", 352, 0, 208, 48, ""},
      {"关闭组件", K::kLabel, "", 560, 6, 91, 38, ""},
      {"按钮_搜索", K::kLabel, "", 117, 6, 57, 45, "搜索"},
      {"按钮_套图", K::kLabel, "", 174, 6, 57, 45, "套图"},
      {"按钮_编辑", K::kLabel, "", 231, 6, 57, 45, "编辑"},
      {"按钮_收藏", K::kLabel, "", 288, 6, 57, 45, "收藏"},
      {"搜索夹", K::kMinutesboxEx, "", 6, 56, 640, 534, ""},
      {"套图夹", K::kMinutesboxEx, "", 6, 56, 640, 534, "", false},
      {"编辑夹", K::kMinutesboxEx, "", 6, 56, 640, 534, "", false},
      {"收藏夹", K::kMinutesboxEx, "", 6, 56, 640, 534, "", false},
      {"本地编辑夹", K::kMinutesboxEx, "", 6, 56, 640, 534, "", false},
      {"标签_累计使用", K::kLabel, "", 22, 600, 144, 16, "累计使用：999999"},
      {"时钟1", K::kTimer, "", 216, 600, 24, 24, "", false},
      {"气球提示框1", K::kQTip, "", 176, 600, 32, 24, "", false},
      {"标签_检查更新", K::kLabel, "", 256, 600, 72, 16, "检查更新："},
      {"标签_更新状态", K::kLabel, "", 328, 600, 80, 16, "检查中"},
      {"标签_官方交流", K::kLabel, "", 472, 600, 72, 16, "官方交流："},
      {"图片框_加入qq群", K::kPicBox, "", 544, 598, 96, 24, ""},
      {"标签_公告", K::kLabel, "", 22, 626, 616, 16, "公告"},

      {"搜索_搜索框", K::kEditboxEx, "搜索夹", 185, 8, 283, 42, ""},
      {"搜索_搜索按钮", K::kLabelEx, "搜索夹", 430, 16, 24, 24, ""},
      {"搜索_载入状态", K::kLabelEx, "搜索夹", 18, 459, 48, 16, "载入中"},
      {"搜索_进度条", K::kProgressbarEx, "搜索夹", 71, 462, 556, 10, ""},
      {"搜索_统计", K::kLabelEx, "搜索夹", 16, 480, 130, 32, "共有0张图片"},
      {"搜索_上一页", K::kButtonEx, "搜索夹", 154, 480, 64, 32, "上一页", true, true},
      {"搜索_页码", K::kLabelEx, "搜索夹", 224, 480, 80, 32, "4990/4490"},
      {"搜索_下一页", K::kButtonEx, "搜索夹", 314, 480, 64, 32, "下一页", true, true},
      {"搜索_跳页编辑框", K::kEditboxEx, "搜索夹", 386, 480, 40, 32, "", true, true},
      {"搜索_跳页", K::kButtonEx, "搜索夹", 426, 480, 48, 32, "跳页", true, true},
      {"搜索_首页", K::kButtonEx, "搜索夹", 482, 480, 64, 32, "首页", true, true},
      {"快速找图选择框", K::kChoiceboxEx, "搜索夹", 554, 480, 72, 32, "快速找图"},

      {"套图_载入状态", K::kLabelEx, "套图夹", 18, 459, 48, 16, "载入中"},
      {"套图_进度条", K::kProgressbarEx, "套图夹", 71, 461, 556, 10, ""},
      {"套图_上一页", K::kButtonEx, "套图夹", 154, 480, 64, 32, "上一页", true, true},
      {"套图_页码", K::kLabelEx, "套图夹", 224, 480, 80, 32, "4990/4490"},
      {"套图_下一页", K::kButtonEx, "套图夹", 314, 480, 64, 32, "下一页", true, true},
      {"套图_跳页编辑框", K::kEditboxEx, "套图夹", 386, 480, 40, 32, "", true, true},
      {"套图_跳页", K::kButtonEx, "套图夹", 426, 480, 48, 32, "跳页", true, true},
      {"套图_首页", K::kButtonEx, "套图夹", 482, 480, 64, 32, "首页", true, true},
      {"套图快速找图选择框", K::kChoiceboxEx, "套图夹", 562, 480, 72, 32, "快速找图"},

      {"编辑_载入状态", K::kLabelEx, "编辑夹", 18, 459, 48, 16, "载入中"},
      {"编辑_进度条", K::kProgressbarEx, "编辑夹", 71, 462, 556, 10, ""},
      {"编辑_统计", K::kLabelEx, "编辑夹", 16, 480, 90, 32, "共有0张图片"},
      {"编辑_上一页", K::kButtonEx, "编辑夹", 154, 480, 64, 32, "上一页", true, true},
      {"编辑_页码", K::kLabelEx, "编辑夹", 226, 480, 80, 32, "4990/4490"},
      {"编辑_下一页", K::kButtonEx, "编辑夹", 314, 480, 64, 32, "下一页", true, true},
      {"编辑_跳页编辑框", K::kEditboxEx, "编辑夹", 386, 480, 40, 32, "", true, true},
      {"编辑_跳页", K::kButtonEx, "编辑夹", 426, 480, 48, 32, "跳页", true, true},
      {"编辑_首页", K::kButtonEx, "编辑夹", 481, 480, 64, 32, "首页", true, true},
      {"编辑_本地图片", K::kButtonEx, "编辑夹", 562, 480, 64, 32, "本地编辑"},

      {"标签EX1", K::kLabelEx, "收藏夹", 98, 16, 80, 32, "收藏目录："},
      {"收藏_目录编辑框", K::kLabelEx, "收藏夹", 178, 16, 368, 32, ""},
      {"收藏_打开目录", K::kPictureEx, "收藏夹", 98, 64, 150, 48, ""},
      {"收藏_更改目录", K::kPictureEx, "收藏夹", 394, 64, 150, 48, ""},
      {"收藏_打赏图片框", K::kPictureEx, "收藏夹", 98, 152, 424, 288, ""},

      {"本地编辑_返回", K::kButtonEx, "本地编辑夹", 34, 16, 140, 48, "返回"},
      {"本地编辑_打开文件", K::kPictureEx, "本地编辑夹", 226, 8, 192, 64, ""},
      {"本地编辑_通用对话框1", K::kCommonDlg, "本地编辑夹", 456, 32, 32, 32, "", false},
      {"本地编辑_图片框", K::kPictureEx, "本地编辑夹", 34, 96, 280, 304, ""},
      {"本地编辑_透明标签1", K::kLabelEx, "本地编辑夹", 34, 96, 280, 304, ""},
      {"本地编辑_透明标签2", K::kLabelEx, "本地编辑夹", 39, 101, 270, 294, ""},
      {"本地编辑_编辑框", K::kEditboxEx, "本地编辑夹", 338, 96, 264, 184, ""},
      {"本地编辑_新建文字", K::kButtonEx, "本地编辑夹", 34, 424, 88, 32, "新建文字"},
      {"本地编辑_完成", K::kButtonEx, "本地编辑夹", 146, 424, 88, 32, "完成"},
      {"本地编辑_重置", K::kButtonEx, "本地编辑夹", 258, 424, 56, 32, "重置"},
  };

  // The picture grids: one place table for the search tab, one shared by the other two.
  struct GridPlace { int32_t search_left, search_top, other_left, other_top; };
  // Entry n-1 places grid picture n on the search tab and on the two other tabs. The first row of
  // four sits at top 72 on the search tab but at 32 on the others; the second row, at top 272, is
  // the same on all three.
  const GridPlace places[8] = {{2, 72, 2, 32},     {160, 72, 160, 32}, {322, 72, 322, 32},
                               {482, 72, 482, 32}, {2, 272, 2, 272},   {160, 272, 160, 272},
                               {320, 272, 320, 272}, {480, 272, 480, 272}};
  // Adds three rows per n, ss_ in 搜索夹, tt_ in 套图夹 and sc_ in 编辑夹, all 150x180 without a caption.
  // For n = 3: ss_图片框3 at (322, 72), tt_图片框3 and sc_图片框3 at (322, 32).
  for (int n = 1; n <= 8; ++n) {
    const GridPlace& p = places[n - 1];
    const std::string index = std::to_string(n);
    rows.push_back({"ss_图片框" + index, K::kPictureEx, "搜索夹", p.search_left, p.search_top, 150, 180, ""});
    rows.push_back({"tt_图片框" + index, K::kPictureEx, "套图夹", p.other_left, p.other_top, 150, 180, ""});
    rows.push_back({"sc_图片框" + index, K::kPictureEx, "编辑夹", p.other_left, p.other_top, 150, 180, ""});
  }

  // The swatches spell one sentence, row by row.
  const char* const captions[15] = {"字", "体", "选", "择", "处", "点", "击", "对",
                                    "应", "字", "即", "可", "换", "字", "体"};
  // The swatches form a 3x5 grid of 40x40 labels: row (n-1)/5 picks the top and column (n-1)%5 the
  // left. For n = 7: row 1 and column 1, so 字体7 sits at left 392, top 344, with captions[6], 击.
  const int32_t row_tops[3] = {296, 344, 392};
  const int32_t column_lefts[5] = {338, 392, 448, 504, 560};
  for (int n = 1; n <= 15; ++n) {
    rows.push_back({"字体" + std::to_string(n), K::kLabelEx, "本地编辑夹", column_lefts[(n - 1) % 5],
                    row_tops[(n - 1) / 5], 40, 40, captions[n - 1]});
  }
  return rows;
}

std::vector<Expected> NewVersionWindowControls() {
  return {
      {"窗口_更新", K::kWindowEx, "", 0, 0, 48, 48, ""},
      {"标签1", K::kLabel, "", 24, 56, 272, 40, ""},
      {"标签_当前版本", K::kLabel, "", 32, 64, 120, 24, "当前版本："},
      {"标签_最新版本", K::kLabel, "", 168, 64, 120, 24, "最新版本："},
      {"标签_更新内容", K::kLabel, "", 24, 120, 272, 248, "更新内容："},
      {"标签4", K::kLabel, "", 24, 392, 128, 32, "访问密码："},
      {"标签_访问密码", K::kLabel, "", 95, 393, 56, 30, ""},
      {"超级按钮_更新", K::kButtonEx, "", 203, 391, 92, 32, "更新"},
  };
}

// The donation window describes only its skinned surface.
std::vector<Expected> DonationWindowControls() { return {{"窗口EX1", K::kWindowEx, "", 0, 0, 48, 48, ""}}; }

// One parameter of the WindowStartState suite: the window's number, the function giving its
// description, the size and caption the window itself must read back, and the function building
// its control table.
struct ExpectedWindow {
  WindowId id;
  // Function pointers, called by the tests and the name generator when they run, not when kWindows
  // is initialised.
  const WindowDescription& (*description)();
  int32_t width, height;
  std::string caption;
  std::vector<Expected> (*controls)();
  // When true, the test skips the read-back of the window's left and top but still checks the
  // described place.
  bool placed_when_created = false;  // its created event moves it from the described place
};

// The dock strip window has no controls; its table is an empty vector from a lambda that captures
// nothing, which lets it convert to the function pointer.
const ExpectedWindow kWindows[] = {
    {MainWindow, MainWindowDescription, 653, 653, "main", MainWindowControls},
    {NewVersionWindow, NewVersionWindowDescription, 321, 450, "111", NewVersionWindowControls},
    {DonationWindow, DonationWindowDescription, 472, 415, "", DonationWindowControls, true},
    {DockStripWindow, DockStripWindowDescription, 653, 1, "", [] { return std::vector<Expected>{}; }, true},
};

// Lets gtest print a parameter as its described window name.
void PrintTo(const ExpectedWindow& window, std::ostream* out) { *out << window.description().name; }

// Linear search of the window's described controls by exact name, returning the first match or
// nullptr. Callers treat nullptr either as a failure (ASSERT_NE) or, for a parent, as the window
// itself.
const ControlDescription* Described(const WindowDescription& window, const std::string& name) {
  for (const ControlDescription& control : window.controls) {
    if (name == control.name) return &control;
  }
  return nullptr;
}

// SetUp loads the parameter's window before each test; Read reads an integer property of one of
// its controls, with kWindowItself standing for the window.
class WindowStartState : public LoadedWindows, public ::testing::WithParamInterface<ExpectedWindow> {
 protected:
  void SetUp() override { EnsureLoaded(GetParam().id); }
  int32_t Read(ControlId control, Property property) { return PropertyReadInt(GetParam().id, control, property); }
};

// The described place must be 50, 50 for every window; the read-back place is compared only when
// no created event moves the window. Size and caption come from the parameter, the caption
// converted from UTF-8 to GBK.
TEST_P(WindowStartState, WindowHasItsPlaceSizeAndCaption) {
  const ExpectedWindow& window = GetParam();
  EXPECT_EQ(window.description().left, 50);
  EXPECT_EQ(window.description().top, 50);
  if (!window.placed_when_created) {
    EXPECT_EQ(Read(kWindowItself, Property::kLeft), 50);
    EXPECT_EQ(Read(kWindowItself, Property::kTop), 50);
  }
  EXPECT_EQ(Read(kWindowItself, Property::kWidth), window.width);
  EXPECT_EQ(Read(kWindowItself, Property::kHeight), window.height);
  EXPECT_EQ(PropertyReadText(window.id, kWindowItself, Property::kCaption), GbkText::FromUtf8(window.caption));
}

// Compares the names as sets, so a control missing from either side, or an extra one, fails.
// Duplicate names collapse in the sets and are not caught here, but every described number must be
// distinct and must not equal kWindowItself.
TEST_P(WindowStartState, DescribesExactlyTheTableControlsWithUniqueNumbers) {
  const WindowDescription& description = GetParam().description();
  std::set<std::string> described;
  std::set<ControlId> numbers;
  for (const ControlDescription& control : description.controls) {
    described.insert(control.name);
    EXPECT_NE(control.number, kWindowItself) << control.name;
    // insert sets .second to false when the number is already in the set.
    EXPECT_TRUE(numbers.insert(control.number).second) << "number used twice: " << control.number;
  }
  std::set<std::string> expected;
  for (const Expected& control : GetParam().controls()) expected.insert(control.name);
  EXPECT_EQ(described, expected);
}

// For each row: finds its description by name, checks kind and parent, then finds the loaded
// control by name and reads place, size, caption, visible and disabled. Each ASSERT ends the test
// at the first control that is neither described nor loaded, since the later checks need it.
TEST_P(WindowStartState, EveryControlStartsAsItsTableSays) {
  const ExpectedWindow& window = GetParam();
  const WindowDescription& description = window.description();
  for (const Expected& want : window.controls()) {
    SCOPED_TRACE(want.name);
    const ControlDescription* described = Described(description, want.name);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->kind, want.kind);
    // An empty parent means the window; otherwise the parent row's described number. A parent name
    // that is not described falls back to expecting kWindowItself.
    const ControlDescription* parent = want.parent.empty() ? nullptr : Described(description, want.parent);
    EXPECT_EQ(described->parent, parent ? parent->number : kWindowItself);

    const std::optional<ControlId> found = FindControl(window.id, want.name);
    ASSERT_TRUE(found.has_value());
    const ControlId id = *found;
    EXPECT_EQ(Read(id, Property::kLeft), want.left);
    EXPECT_EQ(Read(id, Property::kTop), want.top);
    if (want.kind == K::kWindowEx) {
      // Described at 48x48, the skinned surface draws the whole window.
      EXPECT_EQ(described->width, want.width);
      EXPECT_EQ(described->height, want.height);
      // The read size is the window's own from the parameter, for the main window 653x653 rather
      // than the described 48x48.
      EXPECT_EQ(Read(id, Property::kWidth), window.width);
      EXPECT_EQ(Read(id, Property::kHeight), window.height);
    } else {
      EXPECT_EQ(Read(id, Property::kWidth), want.width);
      EXPECT_EQ(Read(id, Property::kHeight), want.height);
    }
    // An empty caption must read back as the GBK text of an empty string.
    EXPECT_EQ(PropertyReadText(window.id, id, Property::kCaption), GbkText::FromUtf8(want.caption));
    // The flags read back as the integers 1 and 0.
    EXPECT_EQ(Read(id, Property::kVisible), want.visible ? 1 : 0);
    EXPECT_EQ(Read(id, Property::kDisabled), want.disabled ? 1 : 0);
    if (want.kind == K::kChoiceboxEx) {
      EXPECT_EQ(Read(id, Property::kChecked), want.checked ? 1 : 0);
    }
  }
}

// Runs the three tests once for each kWindows entry, each named by its description's name.
INSTANTIATE_TEST_SUITE_P(FourWindows, WindowStartState, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.description().name); });

// Fonts and colours of MainWindow's styled controls.
class MainWindowStyles : public LoadedWindows {
 protected:
  void SetUp() override { EnsureLoaded(MainWindow); }
  // value_or(-1) avoids throwing from an absent optional; a misspelt name then reaches the reads
  // as control -1.
  static ControlId Control(const std::string& name) { return FindControl(MainWindow, name).value_or(-1); }
};

// Swatch n takes faces[(n-1)/5] and colours[(n-1)%5], always at size 26, the same row and column
// split as the layout. For n = 7: 幼圆 in 0x0000FF.
TEST_F(MainWindowStyles, SwatchesTakeTheirFaceFromTheRowAndTheirColourFromTheColumn) {
  const char* const faces[3] = {"微软雅黑", "幼圆", "隶书"};
  const int32_t colours[5] = {0x000000, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF};
  for (int n = 1; n <= 15; ++n) {
    SCOPED_TRACE(n);
    const ControlId swatch = Control("字体" + std::to_string(n));
    const FontValue font = PropertyReadFont(MainWindow, swatch, Property::kFont);
    EXPECT_EQ(font.face, GbkText::FromUtf8(faces[(n - 1) / 5]));
    EXPECT_EQ(font.size, 26);
    EXPECT_EQ(PropertyReadInt(MainWindow, swatch, Property::kTextColour), colours[(n - 1) % 5]);
  }
}

// The list gives the tab buttons and bottom labels a colour check only (null face) and two
// controls 幼圆 26. The loop then adds every other kLabelEx and kButtonEx row of the main table as
// 宋体 12 in black.
TEST_F(MainWindowStyles, TextColoursAndFontsOfTheOtherControls) {
  struct Style { std::string name; int32_t colour; const char* face; int32_t size; };
  std::vector<Style> styles = {
      {"按钮_搜索", 0x606060, nullptr, 0},        {"按钮_套图", 0x606060, nullptr, 0},
      {"按钮_编辑", 0x606060, nullptr, 0},        {"按钮_收藏", 0x606060, nullptr, 0},
      {"标签_累计使用", 0x000000, nullptr, 0},    {"标签_检查更新", 0x000000, nullptr, 0},
      {"标签_更新状态", 0x000000, nullptr, 0},    {"标签_官方交流", 0x000000, nullptr, 0},
      {"标签_公告", 0x000000, nullptr, 0},        {"本地编辑_透明标签1", 0x000000, "幼圆", 26},
      {"本地编辑_编辑框", 0x000000, "幼圆", 26},
  };
  // Every other kit label and button: 宋体 12 in black.
  for (const Expected& control : MainWindowControls()) {
    const bool kit_text = control.kind == K::kLabelEx || control.kind == K::kButtonEx;
    // The swatches and 透明标签1 carry their own font and stay out; 本地编辑_编辑框 is a kEditboxEx, so the
    // kind test already leaves it out.
    const bool styled_apart = control.name.starts_with("字体") || control.name == "本地编辑_透明标签1";
    if (kit_text && !styled_apart) styles.push_back({control.name, 0x000000, "宋体", 12});
  }
  for (const Style& style : styles) {
    SCOPED_TRACE(style.name);
    const ControlId control = Control(style.name);
    EXPECT_EQ(PropertyReadInt(MainWindow, control, Property::kTextColour), style.colour);
    // A null face means only the colour is checked.
    if (style.face == nullptr) continue;
    const FontValue font = PropertyReadFont(MainWindow, control, Property::kFont);
    EXPECT_EQ(font.face, GbkText::FromUtf8(style.face));
    EXPECT_EQ(font.size, style.size);
  }
}

// The timer's period must start at 0; 重载首页 and the group picture box show the hand pointer, the
// update status label the default one.
TEST_F(MainWindowStyles, TimerDoesNotFireAndMousePointersAreSet) {
  EXPECT_EQ(PropertyReadInt(MainWindow, Control("时钟1"), Property::kTimerPeriod), 0);
  EXPECT_EQ(PropertyReadInt(MainWindow, Control("重载首页"), Property::kMousePointer),
            static_cast<int32_t>(MousePointer::kHand));
  EXPECT_EQ(PropertyReadInt(MainWindow, Control("图片框_加入qq群"), Property::kMousePointer),
            static_cast<int32_t>(MousePointer::kHand));
  EXPECT_EQ(PropertyReadInt(MainWindow, Control("标签_更新状态"), Property::kMousePointer),
            static_cast<int32_t>(MousePointer::kDefault));
}

// Reads the description directly, without loading any window, and compares with STREQ, which
// compares the bytes up to the terminating zero.
TEST(OpenPictureDialog, HasItsTitleAndFilterByteForByte) {
  const ControlDescription* dialog = Described(MainWindowDescription(), "本地编辑_通用对话框1");
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->dialog_title, "打开一张图片");
  EXPECT_STREQ(dialog->dialog_filter,
               "所有图片格式（*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff）|*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff;");
}

// Which pictures each control starts with: the built-in ones byte for byte, the rest none.
struct StartPicture {
  // The window loaded and searched for the control.
  WindowId window;
  std::string control;
  // The property read back as bytes.
  Property property;
  // The name passed to BuiltInPicture for the expected bytes.
  const char* resource;  // nullptr: no picture
};

// Prints a case as its control's name in test output.
void PrintTo(const StartPicture& picture, std::ostream* out) { *out << picture.control; }

// No SetUp: the cases span windows, so each case loads its own.
class StartPictures : public LoadedWindows, public ::testing::WithParamInterface<StartPicture> {};

// With a resource the bytes must be non-empty and equal BuiltInPicture(resource), so an empty
// built-in picture cannot pass by matching an empty read; without one they must be empty.
TEST_P(StartPictures, ControlHoldsItsBuiltInPictureOrNone) {
  const StartPicture& want = GetParam();
  EnsureLoaded(want.window);
  const std::optional<ControlId> control = FindControl(want.window, want.control);
  ASSERT_TRUE(control.has_value());
  const ByteArray bytes = PropertyReadBytes(want.window, *control, want.property);
  if (want.resource == nullptr) {
    EXPECT_TRUE(bytes.IsEmpty());
  } else {
    EXPECT_FALSE(bytes.IsEmpty());
    EXPECT_EQ(bytes, BuiltInPicture(want.resource));
  }
}

// The named cases, then all 24 grid pictures, which start without a picture.
std::vector<StartPicture> StartPictureCases() {
  std::vector<StartPicture> cases = {
      {MainWindow, "窗口EX1", Property::kBackgroundPicture, artwork::kMainSkin},
      {MainWindow, "关闭组件", Property::kBackgroundPicture, artwork::kWindowButtons},
      {MainWindow, "按钮_搜索", Property::kBackgroundPicture, artwork::kSelectedTab},
      {MainWindow, "按钮_套图", Property::kBackgroundPicture, nullptr},
      {MainWindow, "按钮_编辑", Property::kBackgroundPicture, nullptr},
      {MainWindow, "按钮_收藏", Property::kBackgroundPicture, nullptr},
      {MainWindow, "图片框_加入qq群", Property::kPicture, artwork::kJoinGroupButton},
      {MainWindow, "搜索_搜索框", Property::kBackgroundPicture, artwork::kSearchField},
      {MainWindow, "收藏_打开目录", Property::kPicture, artwork::kOpenFavouritesButton},
      {MainWindow, "收藏_更改目录", Property::kPicture, artwork::kChangeFavouritesButton},
      {MainWindow, "收藏_打赏图片框", Property::kPicture, artwork::kFavouritesTip},
      {MainWindow, "本地编辑_打开文件", Property::kPicture, artwork::kOpenFileButton},
      {MainWindow, "本地编辑_图片框", Property::kPicture, nullptr},
      {NewVersionWindow, "窗口_更新", Property::kBackgroundPicture, artwork::kNewVersionSkin},
      {DonationWindow, "窗口EX1", Property::kBackgroundPicture, artwork::kDonation},
  };
  // A const char* plus std::string gives a std::string, such as "tt_图片框5" for n = 5.
  for (const char* grid : {"ss_图片框", "tt_图片框", "sc_图片框"}) {
    for (int n = 1; n <= 8; ++n) cases.push_back({MainWindow, grid + std::to_string(n), Property::kPicture, nullptr});
  }
  return cases;
}

// The cases carry no name generator, so gtest numbers them and PrintTo shows the control.
INSTANTIATE_TEST_SUITE_P(AllPictures, StartPictures, ::testing::ValuesIn(StartPictureCases()));

}  // namespace
