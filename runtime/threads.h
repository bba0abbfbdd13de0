// Worker threads. EventsPump (base/runtime_hooks.h) runs the calling thread's pending
// handlers: the window thread's events, or the handlers of the windows a worker loaded.
#pragma once

#include <cstdint>
#include <functional>

#include "base/runtime_hooks.h"

// Runs the routine on a new thread. What it captures is released on that thread once it
// returns. False when the routine is empty, the thread cannot be made or the program is
// ending.
bool ThreadStart(std::function<void()> routine);

// Runs work on the window thread: at once when called there; from a worker it is handed to
// the window thread, which runs it between its messages (or inside a handler's wait), while
// the worker waits for it to end. Nothing runs once the program is ending. The work must own
// what it uses (capture by value): a worker released by the end no longer waits for it.
void WindowThreadRun(std::function<void()> work);

// Sleeps without letting window messages run. A worker's sleep ends early when the program
// is ending.
void ThreadSleep(int32_t milliseconds);
