// The Windows font faces the windows name, shown with the CJK fonts installed here.
#pragma once

#include <QFont>

#include "runtime/properties.h"

namespace runtime_detail {

// Fonts are sized in pixels, so that a layout in pixels looks the same on any screen. The
// plain controls' sizes are points as Windows gives them at 96 dots per inch; the kit's
// sizes are the pixel height of its characters (its texts are laid out for that: "快速找图"
// with its box in 72 pixels, "共找到12560张图片" in 130).
QFont QtFontFor(const FontValue& font, ControlKind kind);
bool IsKitKind(ControlKind kind);
// A control's font when its description names none: 宋体 12 for the kit, 宋体 9 for the
// plain controls (both 12 pixels high).
FontValue DefaultFontFor(ControlKind kind);

}  // namespace runtime_detail
