/*
 * Gathers the four window descriptions once, in window-number order, into a static array returned
 * as a span.
 */
#include "app/windows/window_numbers.h"

std::span<const WindowDescription* const> AllWindowDescriptions() {
  static const WindowDescription* const kAll[] = {
      &MainWindowDescription(), &NewVersionWindowDescription(), &DonationWindowDescription(),
      &DockStripWindowDescription()};
  return kAll;
}
