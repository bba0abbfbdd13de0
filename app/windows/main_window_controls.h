// MainWindow's controls as the handlers write and read them: the few property forms they use,
// spelled once. Callable from any thread, as PropertyWrite and PropertyRead are (a worker's
// call is carried out on the window thread while it waits).
#pragma once

#include <cstdint>

#include "base/gbk_text.h"
#include "runtime/properties.h"

void SetDisabled(ControlId control, bool disabled);
void SetVisible(ControlId control, bool visible);
void SetCaption(ControlId control, const GbkText& caption);
// The position of a ProgressbarEx, 0 to 100.
void SetProgress(ControlId bar, int32_t position);
// A number property of a control of MainWindow (kWindowItself: of the window itself).
int32_t ReadNumber(ControlId control, Property property);

// Where the mouse is in a tab page's terms: its screen position less the window's and the
// page's places (the window has no frame: its left and top are its client origin).
struct PagePoint {
  int32_t x = 0;
  int32_t y = 0;
};
PagePoint MouseOnPage(ControlId page);

// Shows one of the five tab pages (搜索夹 to 本地编辑夹) and hides the other four, in that
// order: exactly one page is on show afterwards.
void ShowTabPageAlone(ControlId page);

// Moves another window so that it stands centred over MainWindow. The place is worked out in
// double precision and truncated toward zero: -19.5 gives -19, not -20.
void CentreOnMainWindow(WindowId window);
