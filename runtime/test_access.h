// For tests only, in the test library mf_test_access that the program does not link: finding
// controls by name and driving them without a real mouse or keyboard. Every function here
// runs on the window thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/window_description.h"

class QWidget;

bool WindowIsLoaded(WindowId window);
// The control of a loaded window by the name its description gives it (UTF-8).
std::optional<ControlId> FindControl(WindowId window, std::string_view name);
// The widget behind a window or control (for a Q_tip its balloon); nullptr for the Timer and
// CommonDlg, which draw nothing, and for unknown ones.
QWidget* ControlWidget(WindowId window, ControlId control);

// Input delivered through the widgets' own event handling, as a real device would.
// Positions are within the control.
void SimulateLeftPress(WindowId window, ControlId control, int32_t x = 1, int32_t y = 1);
void SimulateRightPress(WindowId window, ControlId control, int32_t x = 1, int32_t y = 1);
void SimulateMouseMove(WindowId window, ControlId control, int32_t x, int32_t y);
// A full press and release: clicks a ButtonEx or ChoiceboxEx.
void SimulateClick(WindowId window, ControlId control);
// Types one character (a Unicode code point; '\r' is Enter) into an EditboxEx.
void SimulateTypedCharacter(WindowId window, ControlId control, char32_t character);
// Gives the control the keyboard focus.
void SimulateFocus(WindowId window, ControlId control);

// Calls the watcher on the window thread after every WindowFlush, with the window flushed,
// so a test can see each step of a handler that does not return in between. An empty
// function stops watching.
void WatchWindowFlushes(std::function<void(WindowId)> watcher);

// Workers of ThreadStart whose routine has not yet returned. A worker counts from the moment
// ThreadStart returned true, so once this is 0 no worker started before can do anything more.
int32_t WorkersRunning();

// Ends a run without ending the process: destroys every window without its events,
// releases workers waiting in run-time calls, runs the exit callbacks, waits for the
// threads of ThreadStart to finish and forgets the descriptions, so that the next test
// can call RuntimeStart again.
void RuntimeTeardownForTests();
