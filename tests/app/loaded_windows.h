// A fixture that starts the run time once per test suite with the program's windows, as the
// program does, and ends it again so the next suite starts clean.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"

class LoadedWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RuntimeStart(AllWindowDescriptions());
  }
  static void TearDownTestSuite() { RuntimeTeardownForTests(); }
  static void EnsureLoaded(WindowId window) {
    if (!WindowIsLoaded(window)) {
      ASSERT_TRUE(WindowLoad(window));
    }
  }
};
