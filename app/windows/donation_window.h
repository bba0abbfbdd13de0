// The one control of DonationWindow. It shares its name with MainWindow's surface, so it
// lives in a namespace of its own.
#pragma once

#include "runtime/window_description.h"

namespace donation_window {
enum Control : ControlId {
  窗口EX1 = 1,
};
}  // namespace donation_window
