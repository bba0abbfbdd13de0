// Worker threads. EventsPump (base/runtime_hooks.h) runs the calling thread's pending
// handlers: the window thread's events, or the handlers of the windows a worker loaded.
#pragma once

#include <cstdint>

#include "base/runtime_hooks.h"

// Runs the routine on a new thread. False when the thread cannot be made or the program is
// ending.
bool ThreadStart(void (*routine)());

// Sleeps without letting window messages run. A worker's sleep ends early when the program
// is ending.
void ThreadSleep(int32_t milliseconds);
