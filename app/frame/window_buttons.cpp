/*
 * Drives the frameless window's own buttons and dragging. Presses and moves over 关闭组件 are routed
 * by the two zones, which swap its picture, minimise the window or destroy it. Presses on the top
 * strips are handed to the system.
 */
#include "app/frame/window_buttons.h"

#include "app/windows/artwork.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"

namespace {

void ShowButtonsPicture(const ByteArray& picture) {
  PropertyWrite(MainWindow, 关闭组件, Property::kBackgroundPicture, picture);
}

}  // namespace

bool HoverWindowButtons(const EventArgs& args) {
  if (kMinimiseZone.Contains(args.x, args.y)) {
    ShowButtonsPicture(WindowButtonsMinimisePicture());
  } else if (kCloseZone.Contains(args.x, args.y)) {
    ShowButtonsPicture(WindowButtonsClosePicture());
  } else {
    ShowButtonsPicture(WindowButtonsPicture());
  }
  return true;
}

bool ClickWindowButtons(const EventArgs& args) {
  if (kMinimiseZone.Contains(args.x, args.y)) {
    PropertyWrite(MainWindow, kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kMinimised));
    ShowButtonsPicture(WindowButtonsPicture());
  } else if (kCloseZone.Contains(args.x, args.y)) {
    WindowDestroy(MainWindow);
  }
  return true;
}

bool DragMainWindow(const EventArgs&) {
  // A non-client left press with the caption hit test makes the system treat the press as one on a
  // title bar, so the system runs the move itself.
  WindowSendMessage(WindowHandle(MainWindow), kMessageNonClientLeftButtonDown, kHitTestCaption, 1);
  return true;
}
