/*
 * Slides MainWindow off the screen's top edge and back. On each timer tick, AutoHideAtTopEdge
 * slides the window up through SlideStep, swaps it for the strip window and hides it.
 * RevealMainWindow reverses that when the mouse reaches the strip. main_hidden_at_top is shared by
 * both, so a tick never slides a hidden window and a strip move never slides a shown one.
 */
#include "app/frame/top_edge_dock.h"

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"

namespace {


// One step of a slide: the new top reaches the screen, then the pause that paces the slide.
void SlideStep(int32_t top) {
  PropertyWrite(MainWindow, kWindowItself, Property::kTop, top);
  // The flush puts each top on the screen before the pause, so the slide is seen step by step
  // rather than in one jump.
  WindowFlush(MainWindow);
  ThreadSleep(kSlideStepSleepMs);
}

}  // namespace

bool IsMouseOutsideMainWindow() {
  const int32_t mx = MouseX(), my = MouseY();
  const int32_t left = ReadNumber(kWindowItself, Property::kLeft), top = ReadNumber(kWindowItself, Property::kTop);
  const int32_t width = ReadNumber(kWindowItself, Property::kWidth), height = ReadNumber(kWindowItself, Property::kHeight);
  if (mx < left) return true;
  if (mx > left + width) return true;
  if (my < top) return true;
  if (my > top + height) return true;
  return false;
}

bool AutoHideAtTopEdge(const EventArgs&) {
  if (main_hidden_at_top) return true;
  const int32_t top = ReadNumber(kWindowItself, Property::kTop);
  if (top <= 0 && top > -kDockedDepth && IsMouseOutsideMainWindow()) {
    for (int32_t i = 1; i <= kSlideSteps; ++i) {
      // The step is worked out in double from the current height. With a height of 653 it is
      // 32.65, so step 20 lands at exactly -653, the whole height.
      const double step = ReadNumber(kWindowItself, Property::kHeight) / static_cast<double>(kSlideSteps);
      SlideStep(static_cast<int32_t>(-step * i));
    }
    WindowLoad(DockStripWindow);
    SetVisible(kWindowItself, false);
    main_hidden_at_top = true;
  } else {
    PropertyWrite(MainWindow, kWindowItself, Property::kTopMost, 0);
  }
  return true;
}

bool PlaceDockStrip(const EventArgs&) {
  PropertyWrite(DockStripWindow, kWindowItself, Property::kLeft, ReadNumber(kWindowItself, Property::kLeft));
  PropertyWrite(DockStripWindow, kWindowItself, Property::kTop, 0);
  return true;
}

bool RevealMainWindow(const EventArgs&) {
  if (!main_hidden_at_top) return true;
  SetVisible(kWindowItself, true);
  PropertyWrite(MainWindow, kWindowItself, Property::kTopMost, 1);
  WindowDestroy(DockStripWindow);
  // This is integer division. From -653 a height of 653 gives a step of 32, so the twentieth step
  // reaches -13, and the write of top 0 below closes the gap.
  const int32_t step = ReadNumber(kWindowItself, Property::kHeight) / kSlideSteps;
  const int32_t start = ReadNumber(kWindowItself, Property::kTop);
  for (int32_t i = 1; i <= kSlideSteps; ++i) SlideStep(start + step * i);
  PropertyWrite(MainWindow, kWindowItself, Property::kTop, 0);
  WindowFlush(MainWindow);
  main_hidden_at_top = false;
  return true;
}
