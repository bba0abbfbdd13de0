#include "app/frame/donation.h"

#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"

namespace {

int32_t Place(WindowId window, ControlId control, Property property) {
  return PropertyReadInt(window, control, property);
}

}  // namespace

bool ShowDonationWindowOnHover(const EventArgs&) {
  const int32_t x = MouseX() - Place(MainWindow, kWindowItself, Property::kLeft) -
                    Place(MainWindow, 收藏夹, Property::kLeft) - Place(MainWindow, 收藏_打赏图片框, Property::kLeft);
  const int32_t y = MouseY() - Place(MainWindow, kWindowItself, Property::kTop) -
                    Place(MainWindow, 收藏夹, Property::kTop) - Place(MainWindow, 收藏_打赏图片框, Property::kTop);
  if (kDonationZone.Contains(x, y)) WindowLoad(DonationWindow, false, MainWindow);
  return true;
}

bool CentreDonationWindow(const EventArgs&) {
  // Halves in double precision, truncated toward zero: a MainWindow at -10 puts the window
  // at 80, not 79.
  const double main_left = Place(MainWindow, kWindowItself, Property::kLeft);
  const double main_top = Place(MainWindow, kWindowItself, Property::kTop);
  const double main_width = Place(MainWindow, kWindowItself, Property::kWidth);
  const double main_height = Place(MainWindow, kWindowItself, Property::kHeight);
  const double width = Place(DonationWindow, kWindowItself, Property::kWidth);
  const double height = Place(DonationWindow, kWindowItself, Property::kHeight);
  WindowMove(DonationWindow, static_cast<int32_t>(main_left + (main_width - width) / 2),
             static_cast<int32_t>(main_top + (main_height - height) / 2));
  return true;
}

bool CloseDonationWindow(const EventArgs&) {
  WindowDestroy(DonationWindow);
  return true;
}
