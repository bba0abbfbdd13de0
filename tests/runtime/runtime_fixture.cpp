#include "runtime_fixture.h"

const std::thread::id RuntimeTest::window_thread = std::this_thread::get_id();

void RuntimeTest::Start(std::vector<const WindowDescription*> windows) {
  windows_ = std::move(windows);
  RuntimeStart(windows_);
}

void RuntimeTest::TearDown() { RuntimeTeardownForTests(); }

WindowDescription Describe(WindowId id, std::span<const ControlDescription> controls,
                           std::span<const EventBinding> events) {
  WindowDescription window;
  window.id = id;
  window.name = "test";
  window.left = 40;
  window.top = 40;
  window.width = 320;
  window.height = 240;
  window.controls = controls;
  window.events = events;
  return window;
}

// LeakSanitizer reads these when the tests run under it: fontconfig keeps its pattern
// caches for the life of the process and frees them in no destructor.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
