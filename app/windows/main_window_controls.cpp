/*
 * Wrappers that write and read MainWindow's control properties through PropertyWrite and
 * PropertyReadInt, with booleans stored as 0 or 1. ShowTabPageAlone, MouseOnPage and
 * CentreOnMainWindow build on SetVisible and ReadNumber, and they read the window's own place with
 * kWindowItself.
 */
#include "app/windows/main_window_controls.h"

#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/dialogs.h"
#include "runtime/windows.h"

void SetDisabled(ControlId control, bool disabled) {
  PropertyWrite(MainWindow, control, Property::kDisabled, int32_t{disabled ? 1 : 0});
}

void SetVisible(ControlId control, bool visible) {
  PropertyWrite(MainWindow, control, Property::kVisible, int32_t{visible ? 1 : 0});
}

void SetCaption(ControlId control, const GbkText& caption) {
  PropertyWrite(MainWindow, control, Property::kCaption, caption);
}

void SetProgress(ControlId bar, int32_t position) {
  PropertyWrite(MainWindow, bar, Property::kProgressPosition, position);
}

int32_t ReadNumber(ControlId control, Property property) { return PropertyReadInt(MainWindow, control, property); }

void ShowTabPageAlone(ControlId page) {
  // The five pages are numbered consecutively from 10 to 14, so this walk reaches every page, but
  // a page numbered outside that range would stay shown.
  for (ControlId other = 搜索夹; other <= 本地编辑夹; ++other) {
    if (other != page) SetVisible(other, false);
  }
  SetVisible(page, true);
}

PagePoint MouseOnPage(ControlId page) {
  return {MouseX() - ReadNumber(kWindowItself, Property::kLeft) - ReadNumber(page, Property::kLeft),
          MouseY() - ReadNumber(kWindowItself, Property::kTop) - ReadNumber(page, Property::kTop)};
}

void CentreOnMainWindow(WindowId window) {
  const double left = ReadNumber(kWindowItself, Property::kLeft);
  const double top = ReadNumber(kWindowItself, Property::kTop);
  const double width = ReadNumber(kWindowItself, Property::kWidth);
  const double height = ReadNumber(kWindowItself, Property::kHeight);
  // The other window's size comes from that window's own properties, so ReadNumber, which is tied
  // to MainWindow, cannot be used here.
  const double own_width = PropertyReadInt(window, kWindowItself, Property::kWidth);
  const double own_height = PropertyReadInt(window, kWindowItself, Property::kHeight);
  // Example: MainWindow at left 100 and width 800, with another window 321 wide: 100 + (800 - 321)
  // / 2 = 339.5, which truncates to 339.
  WindowMove(window, static_cast<int32_t>(left + (width - own_width) / 2),
             static_cast<int32_t>(top + (height - own_height) / 2));
}
