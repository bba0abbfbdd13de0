// A fixture that starts the run time once per test suite with the program's windows, as the
// program does, and ends it again so the next suite starts clean. The created events of
// MainWindow and NewVersionWindow are left out: they start the start-up work or fill a window
// from the network, and these tests look at the start state that the descriptions give. The
// other windows keep theirs, which only place the window.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"

class LoadedWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RuntimeStart(DescriptionsWithoutCreatedEvents());
  }
  static void TearDownTestSuite() { RuntimeTeardownForTests(); }
  static void EnsureLoaded(WindowId window) {
    if (!WindowIsLoaded(window)) {
      ASSERT_TRUE(WindowLoad(window));
    }
  }

 private:
  static std::span<const WindowDescription* const> DescriptionsWithoutCreatedEvents() {
    static std::vector<std::vector<EventBinding>> events;
    static std::vector<WindowDescription> windows;
    static std::vector<const WindowDescription*> pointers;
    if (pointers.empty()) {
      const auto all = AllWindowDescriptions();
      events.reserve(all.size());
      windows.reserve(all.size());
      for (const WindowDescription* window : all) {
        std::vector<EventBinding>& kept = events.emplace_back();
        for (const EventBinding& binding : window->events) {
          const bool goes_to_the_network = window->id == MainWindow || window->id == NewVersionWindow;
          const bool created = binding.control == kWindowItself && binding.event == EventKind::kCreated;
          if (!(goes_to_the_network && created)) kept.push_back(binding);
        }
        WindowDescription copy = *window;
        copy.events = kept;
        pointers.push_back(&windows.emplace_back(copy));
      }
    }
    return pointers;
  }
};
