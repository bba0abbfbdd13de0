// A fixture that starts the run time once per test suite with the program's windows, as the
// program does, and ends it again so the next suite starts clean. The created events of
// MainWindow and NewVersionWindow are left out: they start the start-up work or fill a window
// from the network, and these tests look at the start state that the descriptions give. The
// other windows keep theirs, which only place the window.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "start_values.h"
#include "windows_without_created_events.h"

class LoadedWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow, NewVersionWindow}));
  }
  static void TearDownTestSuite() {
    RuntimeTeardownForTests();
    ResetProgramState();  // what the suite's cases left
  }
  static void EnsureLoaded(WindowId window) {
    if (!WindowIsLoaded(window)) {
      ASSERT_TRUE(WindowLoad(window));
    }
  }
};
