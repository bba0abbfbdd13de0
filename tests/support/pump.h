// Running the Qt events from a test while it waits for the program, for the tests of every
// directory that drive windows. Every wait gives up after the one hang bound (wait_until.h),
// which only a hang reaches; a test never sets a bound of its own.
#pragma once

#include <QCoreApplication>
#include <functional>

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
