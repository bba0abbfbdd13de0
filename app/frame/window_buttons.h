// MainWindow has no system frame: 关闭组件 minimises and closes it, and the two drag strips
// along its top move it. Window thread.
#pragma once

#include "app/frame/zone.h"
#include "runtime/window_description.h"

// The zones of 关闭组件 in the label's own coordinates; the middle glyph has none.
inline constexpr StrictZone kMinimiseZone{10, 34, 10, 32};
inline constexpr StrictZone kCloseZone{58, 84, 10, 32};

// Mouse moved over 关闭组件: the label shows the picture of the zone under the mouse, or the
// normal one. Leaving the label keeps the last picture.
bool HoverWindowButtons(const EventArgs& args);

// Left press on 关闭组件: the minimise zone minimises MainWindow and shows the normal picture;
// the close zone destroys MainWindow, so its will-be-destroyed event runs as at any close
// and the program ends once no window is left.
bool ClickWindowButtons(const EventArgs& args);

// Left press on 拖动窗口1 or 拖动窗口3: the system moves MainWindow with the mouse while the
// button is held (the run time follows the mouse itself where the system cannot).
bool DragMainWindow(const EventArgs& args);
