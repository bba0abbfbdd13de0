// Qt's log messages of the program's own categories ("memefinder.*"), or of every category,
// captured for the life of a LogCapture, so that a test sees which failures a step wrote to
// the log and which it did not; and what the process writes straight to its standard error,
// past Qt's logging, for the life of a StderrCapture. One capture of each kind at a time;
// messages may come from any thread.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QtGlobal>
#include <QString>
#include <atomic>
#include <cstdio>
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
  enum class Categories { kProgram, kEvery };
  explicit LogCapture(Categories categories = Categories::kProgram) {
    Take();
    EveryCategory() = categories == Categories::kEvery;
    previous_ = qInstallMessageHandler(&Keep);
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    EveryCategory() = false;
  }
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
    if (!EveryCategory() && category.rfind("memefinder.", 0) != 0) return;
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
  static std::atomic<bool>& EveryCategory() {
    static std::atomic<bool> every{false};
    return every;
  }

  QtMessageHandler previous_ = nullptr;
};

// Standard error (the file descriptor, so a library's own printing too) sent to a temporary
// file for the life of the capture, and put back after.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    if (file_ != nullptr && saved_ >= 0) ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() {
    Restore();
    if (file_ != nullptr) std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // What was written since the capture began; standard error is its own again after this.
  std::string Text() {
    Restore();
    std::string text;
    if (file_ == nullptr) return "(standard error could not be captured)";
    std::rewind(file_);
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text += static_cast<char>(c);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }

  std::FILE* file_;
  int saved_ = -1;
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
