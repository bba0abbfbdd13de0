// The Windows font faces the windows name, shown with the CJK fonts installed here.
#pragma once

#include <QFont>

#include "runtime/properties.h"

namespace runtime_detail {

// Sizes are points at 96 dots per inch, turned into pixels so that a layout in pixels
// looks the same on any screen.
QFont QtFontFor(const FontValue& font);
// A control's font when its description names none: 宋体 12 for the kit, 宋体 9 for the
// plain controls.
FontValue DefaultFontFor(ControlKind kind);

}  // namespace runtime_detail
