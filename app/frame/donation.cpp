/*
 * Loads DonationWindow when the mouse over the tip picture is inside kDonationZone, centres it
 * when it is created, and destroys it on its closing events.
 */
#include "app/frame/donation.h"

#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"

bool ShowDonationWindowOnHover(const EventArgs&) {
  // The mouse within the picture, which lies on the favourites page.
  const PagePoint on_page = MouseOnPage(收藏夹);
  // Subtracting the picture's left and top turns page coordinates into the picture's own
  // coordinates, which is what kDonationZone uses.
  const int32_t x = on_page.x - ReadNumber(收藏_打赏图片框, Property::kLeft);
  const int32_t y = on_page.y - ReadNumber(收藏_打赏图片框, Property::kTop);
  if (kDonationZone.Contains(x, y)) WindowLoad(DonationWindow, false, MainWindow);
  return true;
}

bool CentreDonationWindow(const EventArgs&) {
  CentreOnMainWindow(DonationWindow);
  return true;
}

bool CloseDonationWindow(const EventArgs&) {
  WindowDestroy(DonationWindow);
  return true;
}
