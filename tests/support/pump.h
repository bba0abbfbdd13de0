// Running the Qt events from a test while it waits for the program, for the tests of every
// directory that drive windows. The bound is a hang guard, not a pace: what a test waits for
// comes within a second or two even on a loaded machine, so only a hang reaches it.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

// Dispatches events until done() holds, sleeping a little between passes so that workers and
// other processes get the processor; false when it still does not hold after bound.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(30)) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > bound.count()) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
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
