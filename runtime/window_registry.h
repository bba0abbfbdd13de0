// The loaded windows. Everything here runs on the window thread.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "runtime/control.h"
#include "runtime/dispatch.h"
#include "runtime/windows.h"

namespace runtime_detail {

struct LoadedWindow {
  const WindowDescription* description = nullptr;
  uint64_t instance = 0;
  std::shared_ptr<ThreadContext> owner;  // the worker that loaded it; null for the window thread
  std::shared_ptr<WindowLife> life = std::make_shared<WindowLife>();
  std::optional<WindowId> parent;
  QPointer<QWidget> widget;  // the window's widget; it owns every control
  std::map<ControlId, Control*> controls;  // the window itself is control kWindowItself
  std::map<ControlId, SystemWindow> handles;
  bool destroying = false;
};

void SetDescriptions(std::span<const WindowDescription* const> windows);
const WindowDescription* FindDescription(WindowId window);
EventHandler FindHandler(const WindowDescription& description, ControlId control, EventKind event);

// A loaded window (also while its will-be-destroyed event runs), or null.
std::shared_ptr<LoadedWindow> FindWindow(WindowId window);
// A control of a loaded window, or null.
Control* ControlOf(WindowId window, ControlId control);
// The control at an address, only while that instance of its window is loaded.
Control* ControlAt(const ControlAddress& address);
bool AnyWindowLoaded();

struct BuiltWindow {
  uint64_t instance = 0;
  std::shared_ptr<WindowLife> life;
  EventHandler created = nullptr;
  bool already_loaded = false;
};
// Makes the window and its controls, hidden. Nothing when the window is unknown.
std::optional<BuiltWindow> BuildWindow(WindowId window, std::shared_ptr<ThreadContext> owner,
                                       std::optional<WindowId> parent);
// Shows the window unless it was destroyed meanwhile; modal windows disable the others.
void ShowWindow(WindowId window, uint64_t instance, bool modal);

// Destroying from the window thread: the will-be-destroyed event runs on the window's own
// thread (handed over to a worker, which then asks for the removal), then the window and
// the windows it owns are removed.
void DestroyFromWindowThread(WindowId window);
// For a worker destroying its own window: marks it as being destroyed and gives its
// will-be-destroyed handler (or null); nothing when the window is not the worker's to
// destroy, or is being destroyed already.
std::optional<EventHandler> ClaimOwnWindow(WindowId window, const std::shared_ptr<ThreadContext>& owner,
                                           uint64_t* instance);
// Removes the window once its will-be-destroyed event has run.
void RemoveWindow(WindowId window, uint64_t instance);
// Removes every window without events (a test run's end).
void RemoveAllWindows();

// The system windows of controls.
SystemWindow HandleOf(WindowId window, ControlId control);
// The widget behind a handle, or null.
QWidget* WidgetOfHandle(SystemWindow handle);

// MessageLoopRun's loop, quit when the last window goes.
void RunUntilNoWindow();
// The loop runs and its last window has gone: it only waits for the handlers on the window
// thread's stack to return.
bool MessageLoopOver();
// Under RuntimeRunProgram, called on the window thread where a handler waits in a nested
// pump: when the last window has gone, the program ends there (exit callbacks, then the
// process ends with 0) and the call does not return. Elsewhere it does nothing.
void EndProgramIfLastWindowGone();

}  // namespace runtime_detail
