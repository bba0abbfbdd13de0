// The program's window descriptions for tests and benchmarks that drive MainWindow
// themselves.
#pragma once

#include <vector>

#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"

// The program's windows with MainWindow's created event left out: the start-up work it
// starts would fill the search tab while a test drives it.
inline std::vector<const WindowDescription*> WindowsWithoutStartup() {
  static const std::vector<EventBinding> events = [] {
    std::vector<EventBinding> kept;
    for (const EventBinding& binding : MainWindowDescription().events) {
      if (binding.control != kWindowItself || binding.event != EventKind::kCreated) kept.push_back(binding);
    }
    return kept;
  }();
  static const WindowDescription main_window = [] {
    WindowDescription description = MainWindowDescription();
    description.events = events;
    return description;
  }();
  std::vector<const WindowDescription*> windows;
  for (const WindowDescription* window : AllWindowDescriptions()) {
    windows.push_back(window->id == MainWindow ? &main_window : window);
  }
  return windows;
}
