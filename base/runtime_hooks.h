// Hooks through which the window run time takes over what plain code cannot do itself:
// letting window messages run, and reporting a fatal run-time error.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"

// Error numbers of the fatal run-time error box.
enum class FatalError : int32_t {
  kIndexOutOfRange = 1,
  kOutOfMemory = 2,
  kStartWindowLoadFailed = 3,
};

// Shows "运行时出错!" with the number and text, then ends the process. Until the run time
// installs its hook the message goes to stderr and the process aborts.
[[noreturn]] void RuntimeFatalError(FatalError number, const GbkText& text);
using FatalErrorHook = void (*)(FatalError number, const GbkText& text);
void InstallFatalErrorHook(FatalErrorHook hook);

// Lets the calling thread's pending window messages run. Does nothing until the run time
// installs its pump; the pump itself decides what "pending" means for the calling thread.
void EventsPump();
using EventsPumpHook = void (*)();
void InstallEventsPump(EventsPumpHook hook);

// Lets the window thread's pending window messages run while it waits on something outside
// the program (a transfer), so that a close, a repaint or another click is served meanwhile.
// Returns false, doing nothing, on any other thread or before the run time installs its
// hook: such a caller then simply waits. Unlike EventsPump it is no step of a request, so
// it changes none of the points where requests let messages run.
bool PumpWhileWaiting();
using WaitingPumpHook = bool (*)();
void InstallWaitingPump(WaitingPumpHook hook);
