// The message box a test is waiting to look at or answer itself. To have every box answered
// with OK while the code under test waits in it, use DialogAnswerer (dialog_answerer.h).
// Call from the window thread.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "tests/support/pump.h"

// The message box on screen, if one is.
inline QMessageBox* OpenBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// The message box once one is on screen, the events running meanwhile (a worker's box is
// shown by the window thread); null when none came within the hang bound.
inline QMessageBox* BoxOnceOpen() {
  return PumpUntil([] { return OpenBox() != nullptr; }) ? OpenBox() : nullptr;
}
