// The program's window descriptions for tests and benchmarks that start the run time
// themselves, with the created events of the named windows left out. MainWindow's created
// event starts the start-up work, which would fill the search tab while a test drives it;
// NewVersionWindow's fills the window from the network. The created events of the other
// windows only place the window and can stay.
//
// Call from the thread that starts the run time. The descriptions live until the process
// ends, as the run time keeps pointers to them.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "app/windows/window_numbers.h"
#include "runtime/window_description.h"

inline std::span<const WindowDescription* const> WindowsWithoutCreatedEvents(std::initializer_list<WindowId> quiet) {
  struct Set {
    std::vector<std::vector<EventBinding>> events;
    std::vector<WindowDescription> windows;
    std::vector<const WindowDescription*> pointers;
  };
  static std::map<std::vector<WindowId>, std::unique_ptr<Set>> made;
  std::unique_ptr<Set>& set = made[std::vector<WindowId>(quiet)];
  if (set == nullptr) {
    set = std::make_unique<Set>();
    const auto all = AllWindowDescriptions();
    // Reserved up front: the pointers handed out must not move.
    set->events.reserve(all.size());
    set->windows.reserve(all.size());
    for (const WindowDescription* window : all) {
      const bool keep_created = std::find(quiet.begin(), quiet.end(), window->id) == quiet.end();
      std::vector<EventBinding>& kept = set->events.emplace_back();
      for (const EventBinding& binding : window->events) {
        const bool created = binding.control == kWindowItself && binding.event == EventKind::kCreated;
        if (keep_created || !created) kept.push_back(binding);
      }
      WindowDescription copy = *window;
      copy.events = kept;
      set->pointers.push_back(&set->windows.emplace_back(copy));
    }
  }
  return set->pointers;
}
