// The one hang bound of the tests, and waiting for a condition without Qt's events: for what
// another thread or process makes true (a server that starts, an X window that moves, a
// worker that lets go) where there are no events to run, or must be none. The bound is a hang
// guard, not a pace: what a test waits for comes within a second or two even on a loaded
// machine, so only a hang reaches it. A wait that runs the events is PumpUntil (pump.h).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// How long any wait of the tests gives a condition before calling it a hang.
inline constexpr std::chrono::seconds kHangBound{30};

// Checks done() on this thread every `every` until it holds; false when it still does not
// hold after kHangBound. `every` spares what done() asks (a server's log, the X server).
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds every = std::chrono::milliseconds(1)) {
  const auto give_up = std::chrono::steady_clock::now() + kHangBound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(every);
  }
  return true;
}
