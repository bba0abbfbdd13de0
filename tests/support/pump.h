// Running the Qt events from a test while it waits for the program, for the tests of every
// directory that drive windows. Every wait gives up after the one hang bound (wait_until.h),
// which only a hang reaches; a test never sets a bound of its own.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/wait_until.h"

// Dispatches events until done() holds, sleeping a little between passes so that workers and
// other processes get the processor; false when it still does not hold after kHangBound.
inline bool PumpUntil(const std::function<bool()>& done) {
  return WaitUntil([&] {
    if (done()) return true;
    QCoreApplication::processEvents();
    return false;
  });
}

// Dispatches events for the given time: for what has no state a test could wait on.
inline void PumpFor(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
