// The fatal run-time error box, installed as base's hook by RuntimeStart.
#pragma once

#include "base/runtime_hooks.h"

namespace runtime_detail {

// Shows "运行时出错!" with the error's number and text (also on standard error), waits for
// the box to be closed, then ends the process with exit code 1.
[[noreturn]] void ShowFatalErrorAndExit(FatalError number, const GbkText& text);

}  // namespace runtime_detail
