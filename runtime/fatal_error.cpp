/*
 * Reports a fatal run-time error: the title, number and text go to standard error first, into a
 * box only once the run time has started, then every stream is flushed and the process ends with
 * failure without exit handlers or destructors.
 */
#include "runtime/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/dialogs.h"
#include "runtime/dialogs_internal.h"
#include "runtime/dispatch.h"

namespace runtime_detail {

void ShowFatalErrorAndExit(FatalError number, const GbkText& text) {
  const GbkText title = GbkText::FromUtf8("运行时出错!");
  const GbkText message = title + "\r\n" + GbkText::FromUtf8("错误号：") +
                          GbkText(std::to_string(static_cast<int>(number))) + "\r\n" + text;
  std::fprintf(stderr, "%s %d %s\n", title.ToUtf8().c_str(), static_cast<int>(number), text.ToUtf8().c_str());
  std::fflush(stderr);
  if (RunTimeStarted()) ShowBox(message, MessageBoxButtons::kOk, title, BoxIcon::kCritical);
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace runtime_detail
