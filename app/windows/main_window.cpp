// MainWindow: the frame, the tab buttons, the five tab pages and everything on them.
#include "app/windows/main_window.h"

#include <array>

#include "app/actions/favourites_folder.h"
#include "app/actions/picture_boxes.h"
#include "app/actions/settings_file.h"
#include "app/editor/editor_text.h"
#include "app/editor/local_editor.h"
#include "app/frame/donation.h"
#include "app/frame/new_version.h"
#include "app/frame/outside_links.h"
#include "app/frame/startup_work.h"
#include "app/frame/tab_switching.h"
#include "app/frame/top_edge_dock.h"
#include "app/frame/window_buttons.h"
#include "app/lists/home_reload.h"
#include "app/lists/keyword_search.h"
#include "app/lists/page_jump.h"
#include "app/lists/paging.h"
#include "app/windows/artwork.h"
#include "app/windows/description_rows.h"
#include "app/windows/window_numbers.h"

using namespace description_rows;

namespace {

// Filter for 本地编辑_通用对话框1. The text before the bar is what the user reads; the semicolon-separated
// patterns after it are what the dialog matches. Both sides list the same seven extensions, so
// change them together, or the list shown will disagree with the files offered.
constexpr const char* kImageFileFilter =
    "所有图片格式（*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff）|*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff;";

// The style swatches, five to a row: the row gives the face, the column the colour. Each
// column has a ground its colour stands out on: white and yellow text would vanish on the
// white page. The ground is the label's own; the colour it hands over is not.
struct SwatchRow {
  // The top of every swatch in this row, in 本地编辑夹's coordinates. The rows stand 48 apart, which
  // leaves a gap of 8 between swatches 40 high.
  int32_t top;
  // The font face of every swatch in the row. Swatch fixes the size at 26, so rows differ only by
  // face.
  const char* face;
};
struct SwatchColumn {
  // The left of every swatch in this column. The steps are 54 and then 56, not one fixed pitch.
  int32_t left;
  // Both values are in the 0x00BBGGRR form of description_rows. colour becomes the swatch's
  // text_colour; ground becomes its background_colour.
  int32_t colour, ground;
};
// Three faces, one per row. With five columns, swatches 1 to 5 use the first face, 6 to 10 the
// second and 11 to 15 the third.
constexpr SwatchRow kSwatchRows[] = {{296, "微软雅黑"}, {344, "幼圆"}, {392, "隶书"}};
// The first two columns sit on the light ground 0xF2F2F2 and the last three on the dark 0x404040.
// A new column needs a ground its colour shows on.
constexpr SwatchColumn kSwatchColumns[] = {
    {338, 0x000000, 0xF2F2F2}, {392, 0x0000FF, 0xF2F2F2}, {448, 0xFFFF00, 0x404040},
    {504, 0x00FFFF, 0x404040}, {560, 0xFFFFFF, 0x404040},
};
// Ties the row-and-column grid to the family size: 3 × 5 = 15. This keeps kSwatchCount, the
// caption table and FAMILY_ROWS(字体1, kSwatchCount, Swatch) below in step. Adding a row or a column
// without changing kSwatchCount stops the build.
static_assert(std::size(kSwatchRows) * std::size(kSwatchColumns) == kSwatchCount);
// Read row by row, the captions spell one sentence.
constexpr const char* kSwatchCaptions[kSwatchCount] = {"字", "体", "选", "择", "处", "点", "击", "对",
                                                       "应", "字", "即", "可", "换", "字", "体"};

// Swatch n, from 1.
constexpr ControlDescription Swatch(int32_t n) {
  // Swatches are numbered row by row: (n − 1) divided by the column count picks the row, and the
  // remainder picks the column.
  const SwatchRow& row = kSwatchRows[(n - 1) / std::size(kSwatchColumns)];
  // Example, swatch 7: (7 − 1) / 5 = 1 gives the second row (top 344, face 幼圆). (7 − 1) % 5 = 1
  // gives the second column (left 392), and its caption is kSwatchCaptions[6].
  const SwatchColumn& column = kSwatchColumns[(n - 1) % std::size(kSwatchColumns)];
  // The description keeps the text colour unsigned; the value is the same 0x00BBGGRR.
  return {.kind = ControlKind::kLabelEx, .parent = 本地编辑夹, .left = column.left, .top = row.top, .width = 40,
          .height = 40, .caption = kSwatchCaptions[n - 1], .text_colour = static_cast<uint32_t>(column.colour),
          .background_colour = column.ground, .font = {row.face, 26}, .align = TextAlign::kCentre};
}

// A list tab's grid, four boxes to a row. The lefts are not quite evenly spaced; the first
// row's top is the page's, the second row's the same on every page.
constexpr int32_t kGridBoxLefts[kPicturesPerPage] = {2, 160, 322, 482, 2, 160, 320, 480};
// The first row's top is passed in per page: 72 on 搜索夹, leaving room below its search field, and
// 32 on 套图夹 and 编辑夹.
constexpr int32_t kGridSecondRowTop = 272;

// Box n, from 1, of the grid on page.
constexpr auto GridBox(ControlId page, int32_t first_row_top) {
  // The lambda captures page and first_row_top by value and can be called in a constant
  // expression. FamilyRows calls it once per box while kControls is built at compile time.
  return [=](int32_t n) {
    // Boxes in the first half take the first-row top and the rest take kGridSecondRowTop; the left
    // comes from kGridBoxLefts[n − 1]. Example, box 6 of 搜索夹: 6 > 4, so top 272 and left 160.
    return GridPictureBox(page, kGridBoxLefts[n - 1], n <= kPicturesPerPage / 2 ? first_row_top : kGridSecondRowTop);
  };
}

// A tab button of the top row: grey caption on white; the selected one carries its picture.
constexpr ControlDescription TabButton(ControlId number, const char* name, int32_t left, const char* caption,
                                       const char* picture) {
  // Every tab button is 57 wide at top 6, and the lefts 117, 174, 231 and 288 step by 57, so the
  // four buttons touch edge to edge. Only the button given a picture shows the selected background
  // at start; the others pass null.
  return {.number = number, .name = name, .kind = ControlKind::kLabel, .left = left, .top = 6, .width = 57,
          .height = 45, .caption = caption, .text_colour = kTabCaptionColour, .background_colour = kWhite,
          .background_picture = picture, .align = TextAlign::kCentre};
}
// #id turns the enumerator into its name, so each button's number and name come from one token, as
// with CONTROL.
#define TAB_BUTTON(id, left, caption, picture) TabButton((id), #id, (left), (caption), (picture))

// A black status text of the bottom row on white.
constexpr ControlDescription StatusLabel(ControlId number, const char* name, int32_t left, int32_t width,
                                         const char* caption) {
  // All bottom-row labels share top 600, height 16 and black text on a white background. Callers
  // give only the left, the width and the starting caption.
  return {.number = number, .name = name, .kind = ControlKind::kLabel, .left = left, .top = 600, .width = width,
          .height = 16, .caption = caption, .text_colour = kBlack, .background_colour = kWhite};
}
// Same one-token naming as TAB_BUTTON, so a status label's name cannot drift from its number.
#define STATUS_LABEL(id, left, width, caption) StatusLabel((id), #id, (left), (width), (caption))

// A tab page: all five lie one above the other, only 搜索夹 shown at start.
constexpr ControlDescription TabPage(ControlId number, const char* name, bool visible) {
  // Every page has the same rectangle, 640 by 534 at 6,56, just below the tab buttons, which end
  // at 51. The visible flag alone decides which page is seen.
  return {.number = number, .name = name, .kind = ControlKind::kMinutesboxEx, .left = 6, .top = 56,
          .width = 640, .height = 534, .visible = visible};
}
// Same one-token naming for the five pages.
#define TAB_PAGE(id, visible) TabPage((id), #id, (visible))

// Kit labels and buttons in the kit's font.
constexpr ControlDescription KitControl(ControlId number, const char* name, ControlKind kind, ControlId page,
                                        int32_t left, int32_t top, int32_t width, int32_t height,
                                        const char* caption, bool disabled = false) {
  // Every kit control uses kKitFont. disabled defaults to false; the paging buttons and jump boxes
  // pass true, so they start disabled.
  return {.number = number, .name = name, .kind = kind, .parent = page, .left = left, .top = top, .width = width,
          .height = height, .caption = caption, .font = kKitFont, .disabled = disabled};
}
// The kind is written bare and prefixed with ControlKind:: here. The trailing arguments are the
// caption and, when given, the disabled flag.
#define KIT(id, kind, page, left, top, width, height, ...) \
  KitControl((id), #id, ControlKind::kind, (page), (left), (top), (width), (height), __VA_ARGS__)

// The window's rows, joined at compile time in the order of the parts: first the frame and the
// status row, then each page's controls. FAMILY_ROWS makes kPicturesPerPage rows from a family's
// first enumerator, numbering them one after another and naming them from it. For example, ss_图片框1
// gives ss_图片框1, ss_图片框2 and so on, each placed by GridBox. The five tab pages come before any row
// that names them as parent.
constexpr auto kControls = Join(
    Rows({
        {CONTROL(窗口EX1), .kind = ControlKind::kWindowEx, .width = 48, .height = 48,
         .background_picture = artwork::kMainSkin},
        {CONTROL(拖动窗口3), .kind = ControlKind::kTransLabel, .width = 650, .height = 6},
        {CONTROL(重载首页), .kind = ControlKind::kTransLabel, .top = 6, .width = 115, .height = 50,
         .pointer = MousePointer::kHand},
        {CONTROL(拖动窗口1), .kind = ControlKind::kTransLabel, .left = 352, .width = 208, .height = 48},
        {CONTROL(关闭组件), .kind = ControlKind::kLabel, .left = 560, .top = 6, .width = 91, .height = 38,
         .background_picture = artwork::kWindowButtons},
        TAB_BUTTON(按钮_搜索, 117, "搜索", artwork::kSelectedTab),
        TAB_BUTTON(按钮_套图, 174, "套图", nullptr),
        TAB_BUTTON(按钮_编辑, 231, "编辑", nullptr),
        TAB_BUTTON(按钮_收藏, 288, "收藏", nullptr),
        TAB_PAGE(搜索夹, true),
        TAB_PAGE(套图夹, false),
        TAB_PAGE(编辑夹, false),
        TAB_PAGE(收藏夹, false),
        TAB_PAGE(本地编辑夹, false),
        STATUS_LABEL(标签_累计使用, 22, 144, "累计使用：999999"),
        {CONTROL(时钟1), .kind = ControlKind::kTimer, .left = 216, .top = 600, .width = 24, .height = 24,
         .visible = false, .timer_period = 0},
        {CONTROL(气球提示框1), .kind = ControlKind::kQTip, .left = 176, .top = 600, .width = 32, .height = 24,
         .visible = false},
        STATUS_LABEL(标签_检查更新, 256, 72, "检查更新："),
        STATUS_LABEL(标签_更新状态, 328, 80, "检查中"),
        STATUS_LABEL(标签_官方交流, 472, 72, "官方交流："),
        {CONTROL(图片框_加入qq群), .kind = ControlKind::kPicBox, .left = 544, .top = 598, .width = 96, .height = 24,
         .picture = artwork::kJoinGroupButton, .pointer = MousePointer::kHand},
        {CONTROL(标签_公告), .kind = ControlKind::kLabel, .left = 22, .top = 626, .width = 616, .height = 16,
         .caption = "公告", .text_colour = kBlack, .background_colour = kWhite},

        // 搜索夹: the home list and the keyword results.
        {CONTROL(搜索_搜索框), .kind = ControlKind::kEditboxEx, .parent = 搜索夹, .left = 185, .top = 8, .width = 283,
         .height = 42, .font = kKitFont, .background_picture = artwork::kSearchField},
        {CONTROL(搜索_搜索按钮), .kind = ControlKind::kLabelEx, .parent = 搜索夹, .left = 430, .top = 16, .width = 24,
         .height = 24, .font = kKitFont},
    }),
    FAMILY_ROWS(ss_图片框1, kPicturesPerPage, GridBox(搜索夹, 72)),
    Rows({
        KIT(搜索_载入状态, kLabelEx, 搜索夹, 18, 459, 48, 16, "载入中"),
        KIT(搜索_进度条, kProgressbarEx, 搜索夹, 71, 462, 556, 10, nullptr),
        KIT(搜索_统计, kLabelEx, 搜索夹, 16, 480, 130, 32, "共有0张图片"),
        KIT(搜索_上一页, kButtonEx, 搜索夹, 154, 480, 64, 32, "上一页", true),
        KIT(搜索_页码, kLabelEx, 搜索夹, 224, 480, 80, 32, "4990/4490"),
        KIT(搜索_下一页, kButtonEx, 搜索夹, 314, 480, 64, 32, "下一页", true),
        KIT(搜索_跳页编辑框, kEditboxEx, 搜索夹, 386, 480, 40, 32, nullptr, true),
        KIT(搜索_跳页, kButtonEx, 搜索夹, 426, 480, 48, 32, "跳页", true),
        KIT(搜索_首页, kButtonEx, 搜索夹, 482, 480, 64, 32, "首页", true),
        KIT(快速找图选择框, kChoiceboxEx, 搜索夹, 554, 480, 72, 32, "快速找图"),
    }),

    // 套图夹: the image sets.
    FAMILY_ROWS(tt_图片框1, kPicturesPerPage, GridBox(套图夹, 32)),
    Rows({
        KIT(套图_载入状态, kLabelEx, 套图夹, 18, 459, 48, 16, "载入中"),
        KIT(套图_进度条, kProgressbarEx, 套图夹, 71, 461, 556, 10, nullptr),
        KIT(套图_上一页, kButtonEx, 套图夹, 154, 480, 64, 32, "上一页", true),
        KIT(套图_页码, kLabelEx, 套图夹, 224, 480, 80, 32, "4990/4490"),
        KIT(套图_下一页, kButtonEx, 套图夹, 314, 480, 64, 32, "下一页", true),
        KIT(套图_跳页编辑框, kEditboxEx, 套图夹, 386, 480, 40, 32, nullptr, true),
        KIT(套图_跳页, kButtonEx, 套图夹, 426, 480, 48, 32, "跳页", true),
        KIT(套图_首页, kButtonEx, 套图夹, 482, 480, 64, 32, "首页", true),
        KIT(套图快速找图选择框, kChoiceboxEx, 套图夹, 562, 480, 72, 32, "快速找图"),
    }),

    // 编辑夹: the third list.
    FAMILY_ROWS(sc_图片框1, kPicturesPerPage, GridBox(编辑夹, 32)),
    Rows({
        KIT(编辑_载入状态, kLabelEx, 编辑夹, 18, 459, 48, 16, "载入中"),
        KIT(编辑_进度条, kProgressbarEx, 编辑夹, 71, 462, 556, 10, nullptr),
        KIT(编辑_统计, kLabelEx, 编辑夹, 16, 480, 90, 32, "共有0张图片"),
        KIT(编辑_上一页, kButtonEx, 编辑夹, 154, 480, 64, 32, "上一页", true),
        KIT(编辑_页码, kLabelEx, 编辑夹, 226, 480, 80, 32, "4990/4490"),
        KIT(编辑_下一页, kButtonEx, 编辑夹, 314, 480, 64, 32, "下一页", true),
        KIT(编辑_跳页编辑框, kEditboxEx, 编辑夹, 386, 480, 40, 32, nullptr, true),
        KIT(编辑_跳页, kButtonEx, 编辑夹, 426, 480, 48, 32, "跳页", true),
        KIT(编辑_首页, kButtonEx, 编辑夹, 481, 480, 64, 32, "首页", true),
        KIT(编辑_本地图片, kButtonEx, 编辑夹, 562, 480, 64, 32, "本地编辑"),

        // 收藏夹: the favourites folder.
        KIT(标签EX1, kLabelEx, 收藏夹, 98, 16, 80, 32, "收藏目录："),
        {CONTROL(收藏_目录编辑框), .kind = ControlKind::kLabelEx, .parent = 收藏夹, .left = 178, .top = 16, .width = 368,
         .height = 32, .font = kKitFont, .elide_middle = true},
        {CONTROL(收藏_打开目录), .kind = ControlKind::kPictureEx, .parent = 收藏夹, .left = 98, .top = 64, .width = 150,
         .height = 48, .picture = artwork::kOpenFavouritesButton},
        {CONTROL(收藏_更改目录), .kind = ControlKind::kPictureEx, .parent = 收藏夹, .left = 394, .top = 64,
         .width = 150, .height = 48, .picture = artwork::kChangeFavouritesButton},
        {CONTROL(收藏_打赏图片框), .kind = ControlKind::kPictureEx, .parent = 收藏夹, .left = 98, .top = 152,
         .width = 424, .height = 288, .picture = artwork::kFavouritesTip},

        // 本地编辑夹: the local picture editor.
        KIT(本地编辑_返回, kButtonEx, 本地编辑夹, 34, 16, 140, 48, "返回"),
        {CONTROL(本地编辑_打开文件), .kind = ControlKind::kPictureEx, .parent = 本地编辑夹, .left = 226, .top = 8,
         .width = 192, .height = 64, .picture = artwork::kOpenFileButton},
        {CONTROL(本地编辑_通用对话框1), .kind = ControlKind::kCommonDlg, .parent = 本地编辑夹, .left = 456, .top = 32,
         .width = 32, .height = 32, .visible = false, .dialog_title = "打开一张图片", .dialog_filter = kImageFileFilter},
        {CONTROL(本地编辑_图片框), .kind = ControlKind::kPictureEx, .parent = 本地编辑夹, .left = 34, .top = 96,
         .width = kEditorBoxWidth, .height = kEditorBoxMaxHeight},
        {CONTROL(本地编辑_透明标签1), .kind = ControlKind::kLabelEx, .parent = 本地编辑夹, .left = 34, .top = 96,
         .width = kEditorBoxWidth, .height = kEditorBoxMaxHeight, .text_colour = kBlack, .font = {"幼圆", 26},
         .align = TextAlign::kTopLeft},
        {CONTROL(本地编辑_透明标签2), .kind = ControlKind::kLabelEx, .parent = 本地编辑夹, .left = 39, .top = 101,
         .width = 270, .height = 294, .font = kKitFont},
        {CONTROL(本地编辑_编辑框), .kind = ControlKind::kEditboxEx, .parent = 本地编辑夹, .left = 338, .top = 96,
         .width = 264, .height = 184, .text_colour = kBlack, .font = {"幼圆", 26}, .multiline = true},
    }),
    FAMILY_ROWS(字体1, kSwatchCount, Swatch),
    Rows({
        KIT(本地编辑_新建文字, kButtonEx, 本地编辑夹, 34, 424, 88, 32, "新建文字"),
        KIT(本地编辑_完成, kButtonEx, 本地编辑夹, 146, 424, 88, 32, "完成"),
        KIT(本地编辑_重置, kButtonEx, 本地编辑夹, 258, 424, 56, 32, "重置"),
    })
);

// Every box of a grid: a left press takes the tab's action, a right press saves the picture.
constexpr auto GridPresses(ControlId first, EventHandler left_press) {
  // All the left-press bindings of the grid come first, each going to the handler given for that
  // grid. Then come all the right-press bindings, which go to SaveBoxToFavourites on all three
  // grids.
  return Join(FamilyBindings<kPicturesPerPage>(first, EventKind::kLeftPress, left_press),
              FamilyBindings<kPicturesPerPage>(first, EventKind::kRightPress, SaveBoxToFavourites));
}

// Handlers by area, one block each.
constexpr auto kEvents = Join(
    // start-up, search and tabs
    Bindings({
        {.control = kWindowItself, .event = EventKind::kCreated, .handler = StartStartupThread},
        {.control = 标签_更新状态, .event = EventKind::kLeftPress, .handler = OpenNewVersionFromStatusLabel},
        {.control = 图片框_加入qq群, .event = EventKind::kLeftPress, .handler = OpenGroupJoinLink},
        {.control = 按钮_搜索, .event = EventKind::kMouseMoved, .handler = HighlightTabOnHover},
        {.control = 按钮_套图, .event = EventKind::kMouseMoved, .handler = HighlightTabOnHover},
        {.control = 按钮_编辑, .event = EventKind::kMouseMoved, .handler = HighlightTabOnHover},
        {.control = 按钮_收藏, .event = EventKind::kMouseMoved, .handler = HighlightTabOnHover},
        {.control = 按钮_搜索, .event = EventKind::kLeftPress, .handler = SelectTab},
        {.control = 按钮_套图, .event = EventKind::kLeftPress, .handler = SelectSetsTab},
        {.control = 按钮_编辑, .event = EventKind::kLeftPress, .handler = SelectEditTab},
        {.control = 按钮_收藏, .event = EventKind::kLeftPress, .handler = SelectTab},
        {.control = 搜索_搜索按钮, .event = EventKind::kLeftPress, .handler = SearchByKeyword},
        {.control = 搜索_搜索框, .event = EventKind::kCharacterTyped, .handler = SearchOnEnter},
        {.control = 重载首页, .event = EventKind::kLeftPress, .handler = ReloadHomeList},

        // list tabs: paging, jump, quick find
        {.control = 搜索_首页, .event = EventKind::kClicked, .handler = ShowFirstPage},
        {.control = 套图_首页, .event = EventKind::kClicked, .handler = ShowFirstPage},
        {.control = 编辑_首页, .event = EventKind::kClicked, .handler = ShowFirstPage},
        {.control = 搜索_上一页, .event = EventKind::kClicked, .handler = ShowPreviousPage},
        {.control = 套图_上一页, .event = EventKind::kClicked, .handler = ShowPreviousPage},
        {.control = 编辑_上一页, .event = EventKind::kClicked, .handler = ShowPreviousPage},
        {.control = 搜索_下一页, .event = EventKind::kClicked, .handler = ShowNextPage},
        {.control = 套图_下一页, .event = EventKind::kClicked, .handler = ShowNextPage},
        {.control = 编辑_下一页, .event = EventKind::kClicked, .handler = ShowNextPage},
        {.control = 快速找图选择框, .event = EventKind::kClicked, .handler = ToggleQuickFind},
        {.control = 套图快速找图选择框, .event = EventKind::kClicked, .handler = ToggleQuickFind},
        {.control = 搜索_跳页, .event = EventKind::kClicked, .handler = JumpToPage},
        {.control = 套图_跳页, .event = EventKind::kClicked, .handler = JumpToPage},
        {.control = 编辑_跳页, .event = EventKind::kClicked, .handler = JumpToPage},
        {.control = 搜索_跳页编辑框, .event = EventKind::kCharacterTyped, .handler = JumpOnEnter},
        {.control = 套图_跳页编辑框, .event = EventKind::kCharacterTyped, .handler = JumpOnEnter},
        {.control = 编辑_跳页编辑框, .event = EventKind::kCharacterTyped, .handler = JumpOnEnter},
        {.control = 搜索_跳页编辑框, .event = EventKind::kGotFocus, .handler = ClearJumpBoxOnFocus},
        {.control = 套图_跳页编辑框, .event = EventKind::kGotFocus, .handler = ClearJumpBoxOnFocus},
        {.control = 编辑_跳页编辑框, .event = EventKind::kGotFocus, .handler = ClearJumpBoxOnFocus},
    }),

    // pictures out: clipboard, favourites, settings
    GridPresses(ss_图片框1, CopyBoxToClipboard),
    GridPresses(tt_图片框1, CopyBoxToClipboard),
    GridPresses(sc_图片框1, SendBoxToEditor),
    Bindings({
        {.control = 收藏_更改目录, .event = EventKind::kLeftPress, .handler = ChangeFavouritesFolder},
        {.control = 收藏_打开目录, .event = EventKind::kLeftPress, .handler = OpenFavouritesFolder},
        {.control = kWindowItself, .event = EventKind::kWillBeDestroyed, .handler = SaveSettingsAndCleanUp},
    }),

    // local editor
    Bindings({
        {.control = 编辑_本地图片, .event = EventKind::kClicked, .handler = OpenLocalEditor},
        {.control = 本地编辑_打开文件, .event = EventKind::kLeftPress, .handler = OpenPictureInEditor},
        {.control = 本地编辑_编辑框, .event = EventKind::kCharacterTyped, .handler = PreviewEditorText},
        {.control = 本地编辑_编辑框, .event = EventKind::kTextChanged, .handler = PreviewEditorText},
    }),
    FamilyBindings<kSwatchCount>(字体1, EventKind::kLeftPress, ApplyTextStyleSwatch),
    Bindings({
        {.control = 本地编辑_透明标签2, .event = EventKind::kLeftPress, .handler = PlaceTextAtClick},
        {.control = 本地编辑_新建文字, .event = EventKind::kClicked, .handler = FlattenTextIntoPicture},
        {.control = 本地编辑_完成, .event = EventKind::kClicked, .handler = CopyEditedPicture},
        {.control = 本地编辑_重置, .event = EventKind::kClicked, .handler = ResetEditorPicture},
        {.control = 本地编辑_返回, .event = EventKind::kClicked, .handler = LeaveLocalEditor},

        // window chrome
        {.control = 关闭组件, .event = EventKind::kMouseMoved, .handler = HoverWindowButtons},
        {.control = 关闭组件, .event = EventKind::kLeftPress, .handler = ClickWindowButtons},
        {.control = 拖动窗口1, .event = EventKind::kLeftPress, .handler = DragMainWindow},
        {.control = 拖动窗口3, .event = EventKind::kLeftPress, .handler = DragMainWindow},
        {.control = 时钟1, .event = EventKind::kPeriodic, .handler = AutoHideAtTopEdge},
        {.control = 收藏_打赏图片框, .event = EventKind::kMouseMoved, .handler = ShowDonationWindowOnHover},
    })
);

// 653 by 653 at 50,50. Its controls and events are the compile-time arrays above, which the run
// time reads through MainWindowDescription.
constexpr WindowDescription kDescription{
    .id = MainWindow, .name = "MainWindow", .left = 50, .top = 50, .width = 653, .height = 653,
    .caption = "main", .controls = kControls, .events = kEvents};

}  // namespace

// A reference to the namespace's static description, which lasts for the whole run.
const WindowDescription& MainWindowDescription() { return kDescription; }
