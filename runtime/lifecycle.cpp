// Start, message loop and end of a run.
#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/runtime_hooks.h"
#include "runtime/dispatch.h"
#include "runtime/fatal_error.h"
#include "runtime/fonts.h"
#include "runtime/services/run_directory.h"
#include "runtime/lifecycle.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/pictures.h"
#include "runtime/window_registry.h"
#include "runtime/windows.h"

using namespace runtime_detail;

namespace {

// QApplication keeps references to these for its whole life.
int saved_argc = 1;
char program_name[] = "memefinder";
char* default_argv[] = {program_name, nullptr};
char** saved_argv = default_argv;

std::vector<void (*)()> exit_callbacks;  // window thread only
bool program_running = false;            // RuntimeRunProgram runs the entry; window thread only

// Workers may still be inside a request, a box or a property write: release them, let the
// exit callbacks clear what they share under its locks, and end the process without
// destroying anything a worker could still touch.
[[noreturn]] void EndProgram(int result) {
  program_running = false;  // an exit callback that lets messages run must not end it again
  BeginEnding();
  RunExitCallbacks();
  // The last thread of a process releases its memory; a low-priority decoder must not be it.
  EndDecodingAhead();
  std::fflush(nullptr);
  std::_Exit(result);
}

void PumpCallingThread() {
  if (IsWindowThread()) {
    QCoreApplication::processEvents();
    EndProgramIfLastWindowGone();
  } else {
    RunPendingInvocations();
  }
}

// Only the window thread has window messages that must not wait for a transfer; a worker's
// handlers run at the points its requests name (EventsPump), never in the middle of a wait.
bool PumpWindowThreadWhileWaiting() {
  if (!IsWindowThread()) return false;
  QCoreApplication::processEvents();
  EndProgramIfLastWindowGone();
  return true;
}

}  // namespace

void runtime_detail::RunExitCallbacks() {
  std::vector<void (*)()> callbacks;
  callbacks.swap(exit_callbacks);
  for (void (*callback)() : callbacks) callback();
}

void runtime_detail::EndProgramIfLastWindowGone() {
  // The handler below this pump may go on with requests of many seconds each; nothing it
  // does can reach a window any more, so the program ends here as it would after the loop.
  if (program_running && IsWindowThread() && MessageLoopOver()) EndProgram(0);
}

void RuntimeRunProgram(int argc, char** argv, int (*entry)()) {
  saved_argc = argc;
  saved_argv = argv;
  program_running = true;
  EndProgram(entry());
}

void RuntimeStart(std::span<const WindowDescription* const> windows) {
  if (QCoreApplication::instance() == nullptr) new QApplication(saved_argc, saved_argv);  // lives until the end
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(QtFontFor(DefaultFontFor(ControlKind::kLabel), ControlKind::kLabel));
  PrepareQtPictureReaders();
  MakeCallingThreadTheWindowThread();
  InstallFatalErrorHook(ShowFatalErrorAndExit);
  InstallEventsPump(PumpCallingThread);
  InstallWaitingPump(PumpWindowThreadWhileWaiting);
  SetDescriptions(windows);
  if (!RunDirectoryMakeCurrent()) {
    RuntimeFatalError(FatalError::kStartWindowLoadFailed, GbkText::FromUtf8("程序目录不可用"));
  }
}

void ExitCallbackRegister(void (*callback)()) {
  if (IsWindowThread() && callback != nullptr) exit_callbacks.push_back(callback);
}

void MessageLoopRun() {
  if (IsWindowThread()) RunUntilNoWindow();
}
