// Start-up, the message loop, and the window operations. The thread that calls
// RuntimeStart is the window thread: every widget lives there. A window's handlers run on
// the thread that loaded it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// The program's main: keeps the command line for RuntimeStart, runs the entry, then ends
// the program: workers still waiting in a run-time call are released, the exit callbacks
// run on the window thread, standard output is flushed and the process ends at once with
// the entry's result, without running static destructors that a worker might still need.
[[noreturn]] void RuntimeRunProgram(int argc, char** argv, int (*entry)());

// Makes the widget toolkit ready on the calling thread, makes the program's folder the
// current directory, installs the fatal error box and the events pump, and keeps the
// window descriptions (they must outlive the run). A failure is the fatal error.
void RuntimeStart(std::span<const WindowDescription* const> windows);

// Runs once, on the window thread, after the message loop has ended.
void ExitCallbackRegister(void (*callback)());

// Dispatches events until no window loaded by the program remains (windows loaded by
// workers count), then returns. Window thread only. Under RuntimeRunProgram, when the last
// window goes while a handler waits in EventsPump or in a modal window of its own, the
// program ends at that point, as it would after the loop, with the result 0: the handler
// does not resume, so a request it would make next cannot keep the process alive.
void MessageLoopRun();

// Loads the start window and shows it; its created event runs before the call returns.
// A failure is the fatal error "载入启动窗口失败".
void StartWindowLoad(WindowId window);

// Loads a window from its description with every control in its start state, runs its
// created event on the calling thread and shows it. Modal: returns when the window has
// been destroyed, running the window's handlers on the calling thread meanwhile (a worker
// runs them in its own loop; the window thread disables its other windows). A window owned
// by a parent is destroyed with it. Loading a window that is already loaded brings it to
// the front. False when the window is unknown or the program is ending.
bool WindowLoad(WindowId window, bool modal = false, std::optional<WindowId> parent = std::nullopt);

// Raises the window's will-be-destroyed event on the thread that loaded it, then removes
// the window and the windows it owns. From the thread that loaded it the event has run
// when the call returns.
void WindowDestroy(WindowId window);

// Moves the window (screen coordinates of its outer top-left corner); an absent width or
// height keeps the current one.
void WindowMove(WindowId window, int32_t left, int32_t top, std::optional<int32_t> width = std::nullopt,
                std::optional<int32_t> height = std::nullopt);

// Makes what has changed on the window so far (its place, its visibility, its drawing)
// reach the screen now, without letting any event or handler run: for a handler that moves
// a window step by step without returning to the message loop, so that each step is seen.
// Does nothing for a window that is not loaded.
void WindowFlush(WindowId window);

// The system window of a window or control, 0 when there is none. It stays valid while
// the window is loaded.
using SystemWindow = int64_t;
SystemWindow WindowHandle(WindowId window, ControlId control = kWindowItself);

// Messages the run time understands; any other message does nothing and gives 0.
inline constexpr uint32_t kMessageNonClientLeftButtonDown = 0xA1;  // with kHitTestCaption: drag
inline constexpr intptr_t kHitTestCaption = 2;
intptr_t WindowSendMessage(SystemWindow target, uint32_t message, intptr_t wparam, intptr_t lparam);

// What the screen shows inside the rectangle of a window or control, as PNG file bytes;
// empty when there is no such window.
ByteArray WindowSnapshot(SystemWindow target);
