// MainWindow loaded through the real descriptions and put back before each test into the
// state the chrome starts from: at 50,50, shown, not minimised, not top-most, not docked,
// with neither DonationWindow nor DockStripWindow loaded and the mouse parked off every
// window.
#pragma once

#include <QCoreApplication>
#include <QCursor>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "loaded_windows.h"
#include "runtime/properties.h"

class ChromeTest : public LoadedWindows {
 protected:
  // Below and right of MainWindow at 50,50 and of everything the chrome opens.
  static constexpr int kParkX = 780, kParkY = 760;

  void SetUp() override { Reset(); }
  void TearDown() override { WatchWindowFlushes(nullptr); }

  static void Reset() {
    PlaceMouse(kParkX, kParkY);
    EnsureLoaded(MainWindow);
    WindowDestroy(DonationWindow);
    WindowDestroy(DockStripWindow);
    main_hidden_at_top = false;
    PropertyWrite(MainWindow, kWindowItself, Property::kWindowState, static_cast<int32_t>(WindowState::kNormal));
    PropertyWrite(MainWindow, kWindowItself, Property::kVisible, 1);
    PropertyWrite(MainWindow, kWindowItself, Property::kTopMost, 0);
    WindowMove(MainWindow, 50, 50);
    QCoreApplication::processEvents();
  }

  // The mouse moves there; whatever the window system makes of the move is handled now, so
  // that no stale move reaches a later step of the test.
  static void PlaceMouse(int x, int y) {
    QCursor::setPos(x, y);
    QCoreApplication::processEvents();
  }

  static int32_t Read(WindowId window, ControlId control, Property property) {
    return PropertyReadInt(window, control, property);
  }
  static int32_t MainRead(Property property) { return Read(MainWindow, kWindowItself, property); }
};
