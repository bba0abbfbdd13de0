/*
 * Thin wrappers over the dispatch layer for starting counted worker threads, running work on the
 * window thread, and sleeping.
 */
#include "runtime/threads.h"

#include <chrono>
#include <thread>
#include <utility>

#include "runtime/dispatch.h"

using namespace runtime_detail;

// An empty routine is refused before any thread is started.
bool ThreadStart(std::function<void()> routine) { return routine && StartCountedThread(std::move(routine)); }

void WindowThreadRun(std::function<void()> work) { OnWindowThreadVoid(std::move(work)); }

void ThreadSleep(int32_t milliseconds) {
  // A zero or negative time returns at once.
  if (milliseconds <= 0) return;
  // Before the run time starts, or on the window thread, this is a plain sleep.
  if (!RunTimeStarted() || IsWindowThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  } else {
    SleepUnlessEnding(milliseconds);
  }
}
