// The program's four windows by number, and where their descriptions are found.
#pragma once

#include <span>

#include "runtime/window_description.h"

enum WindowNumber : WindowId {
  MainWindow = 1,
  NewVersionWindow = 2,
  DonationWindow = 3,
  DockStripWindow = 4,
};

const WindowDescription& MainWindowDescription();
const WindowDescription& NewVersionWindowDescription();
const WindowDescription& DonationWindowDescription();
const WindowDescription& DockStripWindowDescription();

// Every window of the program, in the order of their numbers.
std::span<const WindowDescription* const> AllWindowDescriptions();
