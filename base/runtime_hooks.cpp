/*
 * Keeps the three hooks the window run time installs, each in an atomic function pointer so that
 * an install on one thread and a call on another never race. Callers that find no hook fall back:
 * a fatal error goes to stderr and aborts, the events pump does nothing, and the waiting pump
 * reports false.
 */
#include "base/runtime_hooks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::atomic<FatalErrorHook> fatal_error_hook{nullptr};
std::atomic<EventsPumpHook> events_pump{nullptr};
std::atomic<WaitingPumpHook> waiting_pump{nullptr};

}  // namespace

void RuntimeFatalError(FatalError number, const GbkText& text) {
  if (FatalErrorHook hook = fatal_error_hook.load()) hook(number, text);
  // Reached without a hook, or when a hook returns: the process must not go on either way.
  std::string message = "运行时出错!\n" + std::to_string(static_cast<int32_t>(number)) + " " +
                        text.ToUtf8() + "\n";
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
  std::abort();
}

void InstallFatalErrorHook(FatalErrorHook hook) { fatal_error_hook.store(hook); }

void EventsPump() {
  if (EventsPumpHook pump = events_pump.load()) pump();
}

void InstallEventsPump(EventsPumpHook hook) { events_pump.store(hook); }

bool PumpWhileWaiting() {
  WaitingPumpHook pump = waiting_pump.load();
  return pump != nullptr && pump();
}

void InstallWaitingPump(WaitingPumpHook hook) { waiting_pump.store(hook); }
