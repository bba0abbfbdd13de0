// A run of the run time per test, with small windows described by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "tests/support/pump.h"

class RuntimeTest : public ::testing::Test {
 protected:
  void Start(std::vector<const WindowDescription*> windows);
  void TearDown() override;

  static const std::thread::id window_thread;

 private:
  std::vector<const WindowDescription*> windows_;
};

// The run time started with one window, loaded before each test. A fixture that resets its
// own records first does so in its SetUp and then calls this one.
class OneWindowTest : public RuntimeTest {
 protected:
  explicit OneWindowTest(const WindowDescription& window) : window_(window) {}
  void SetUp() override {
    Start({&window_});
    ASSERT_TRUE(WindowLoad(window_.id));
  }

 private:
  const WindowDescription& window_;
};

// A window description of the given controls and bindings.
WindowDescription Describe(WindowId id, std::span<const ControlDescription> controls,
                           std::span<const EventBinding> events = {});
