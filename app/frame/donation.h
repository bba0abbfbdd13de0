// DonationWindow: opened by hovering over the tip button drawn in 收藏_打赏图片框, centred
// on MainWindow, closed by any left press in it or when it loses the focus. Window thread.
#pragma once

#include "app/frame/zone.h"
#include "runtime/window_description.h"

// The tip button in 收藏_打赏图片框's own coordinates.
inline constexpr StrictZone kDonationZone{10, 141, 220, 273};

// Mouse moved over 收藏_打赏图片框: the mouse's place in the picture (taken from the screen,
// as the kit's events carry none) inside the zone loads DonationWindow owned by MainWindow.
// While it is loaded the run time only brings it to the front.
bool ShowDonationWindowOnHover(const EventArgs& args);

// Created event of DonationWindow: centres it on MainWindow.
bool CentreDonationWindow(const EventArgs& args);

// Left press on DonationWindow, or DonationWindow lost the focus: destroys it.
bool CloseDonationWindow(const EventArgs& args);
