// NewVersionWindow: the versions, the update text and the access code of an update.
#include "app/windows/new_version_window.h"

#include <array>

#include "app/frame/new_version.h"
#include "app/windows/artwork.h"
#include "app/windows/description_rows.h"
#include "app/windows/window_numbers.h"

using namespace description_rows;

namespace {

// The control's name is the spelling of its enum member, which PANEL_LABEL passes with #id, so a
// label's name and number cannot drift apart.
constexpr ControlDescription PanelLabel(ControlId number, const char* name, int32_t left, int32_t top,
                                        int32_t width, int32_t height, const char* caption) {
  return {.number = number, .name = name, .kind = ControlKind::kLabel, .left = left, .top = top, .width = width,
          .height = height, .caption = caption};
}
#define PANEL_LABEL(id, left, top, width, height, caption) \
  PanelLabel((id), #id, (left), (top), (width), (height), (caption))

// Rows follow the NewVersionWindowControl numbers 1 to 8. 标签_访问密码 starts with no caption and sits
// just right of the 标签4 prompt, on the same line as 超级按钮_更新.
constexpr ControlDescription kControls[] = {
    {CONTROL(窗口_更新), .kind = ControlKind::kWindowEx, .width = 48, .height = 48,
     .background_picture = artwork::kNewVersionSkin},
    PANEL_LABEL(标签1, 24, 56, 272, 40, nullptr),
    PANEL_LABEL(标签_当前版本, 32, 64, 120, 24, "当前版本："),
    PANEL_LABEL(标签_最新版本, 168, 64, 120, 24, "最新版本："),
    PANEL_LABEL(标签_更新内容, 24, 120, 272, 248, "更新内容："),
    PANEL_LABEL(标签4, 24, 392, 128, 32, "访问密码："),
    PANEL_LABEL(标签_访问密码, 95, 393, 56, 30, nullptr),
    {CONTROL(超级按钮_更新), .kind = ControlKind::kButtonEx, .left = 203, .top = 391, .width = 92, .height = 32,
     .caption = "更新", .font = kKitFont},
};

// kWindowItself binds kCreated to the window itself, not to a control, so FillNewVersionWindow
// runs once the window exists.
constexpr EventBinding kEvents[] = {
    {.control = kWindowItself, .event = EventKind::kCreated, .handler = FillNewVersionWindow},
    {.control = 超级按钮_更新, .event = EventKind::kClicked, .handler = OpenDownloadLink},
};

// The controls and events spans take their lengths from the arrays, so a row can be added without
// changing a count elsewhere.
constexpr WindowDescription kDescription{
    .id = NewVersionWindow, .name = "NewVersionWindow", .left = 50, .top = 50, .width = 321, .height = 450,
    .caption = "111", .controls = kControls, .events = kEvents};

}  // namespace

// window_numbers.cpp keeps this address, so the description has to live as long as the program,
// which this namespace-scope constant does.
const WindowDescription& NewVersionWindowDescription() { return kDescription; }
