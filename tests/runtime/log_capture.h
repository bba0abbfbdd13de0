// Qt's log messages of the program's own categories ("memefinder.*"), captured for the life of
// a LogCapture, so that a test sees which failures a step wrote to the log and which it did not.
// One capture at a time; messages may come from any thread.
#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>
#include <QString>
#include <mutex>
#include <string>
#include <vector>

struct LoggedLine {
  std::string category;
  QtMsgType type;
  std::string text;  // UTF-8
};

class LogCapture {
 public:
  LogCapture() {
    Take();
    previous_ = qInstallMessageHandler(&Keep);
  }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // What was logged since the last Take.
  static std::vector<LoggedLine> Take() {
    std::lock_guard guard(Lock());
    std::vector<LoggedLine> lines;
    lines.swap(Lines());
    return lines;
  }

 private:
  static void Keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string category = context.category != nullptr ? context.category : "";
    if (category.rfind("memefinder.", 0) != 0) return;
    std::lock_guard guard(Lock());
    Lines().push_back({category, type, message.toStdString()});
  }
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<LoggedLine>& Lines() {  // under Lock()
    static std::vector<LoggedLine> lines;
    return lines;
  }

  QtMessageHandler previous_ = nullptr;
};

// Checks that a step wrote exactly one line, a warning in `category`, and gives its text to
// check further ("" when the check failed).
inline std::string ExpectOneWarning(const std::vector<LoggedLine>& lines, const char* category) {
  EXPECT_EQ(lines.size(), 1u);
  if (lines.size() != 1) return std::string();
  EXPECT_EQ(lines[0].category, category);
  EXPECT_EQ(lines[0].type, QtWarningMsg);
  return lines[0].text;
}
