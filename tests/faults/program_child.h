// The whole program (ProgramEntry) in a child process, against endpoints and a run folder the
// test chooses, driven by a script that a 20 ms timer runs on the child's window thread. The
// parent sees how the child ended, and when, measured against the moment the script closed
// the window: when the program began to end (its exit callbacks ran) and when the process was
// gone. What the child observed comes back as lines on a pipe.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/program_entry.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"
#include "tests/support/gallery_environment.h"
#include "tests/web/gallery_fixture.h"

namespace program_child {

inline long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// In the child: the script, called every 20 ms on the window thread, and the pipe to the parent.
inline std::function<void()> script;
inline int report_fd = -1;

inline void Report(const std::string& line) {
  const std::string text = line + "\n";
  if (write(report_fd, text.data(), text.size()) < 0) std::_Exit(3);
}

// Closes MainWindow as the close zone does, after telling the parent when.
inline void CloseMainWindow() {
  Report("closed " + std::to_string(NowMs()));
  WindowDestroy(MainWindow);
}

// Closes MainWindow ms from now, as a press the window thread takes when it next lets
// messages run; the parent measures from the moment the close was due, so a window thread
// that lets none run while it waits shows its wait.
inline void CloseMainWindowIn(int ms) {
  Report("closed " + std::to_string(NowMs() + ms));
  QTimer::singleShot(ms, [] { WindowDestroy(MainWindow); });
}

// The start-up work has made the tabs ready (step 11) and written the home list's state.
inline bool StartupDone() {
  {
    std::lock_guard lock(shared_state_lock);
    if (sets_tab_loaded == FirstVisit::kNotYet || !settings_read) return false;
  }
  const GbkText status = PropertyReadText(MainWindow, 搜索_载入状态, Property::kCaption);
  return status == "完毕"_gbk || status == "载入失败"_gbk;
}

inline void ReportEnding() { Report("ending " + std::to_string(NowMs())); }

inline void InstallScriptTimer() {
  if (!script) return;
  auto* timer = new QTimer;  // lives until the process ends
  QObject::connect(timer, &QTimer::timeout, [] {
    if (!WindowIsLoaded(MainWindow)) return;
    // Registered here, on the window thread, after the program's own: it runs last.
    static bool ending_reported = false;
    if (!ending_reported) {
      ExitCallbackRegister(ReportEnding);
      ending_reported = true;
    }
    script();
  });
  timer->start(20);
}
Q_COREAPP_STARTUP_FUNCTION(InstallScriptTimer)

// How long a close may take to begin the program's end: a small fraction of what waiting for
// a request costs (its 30 s time-out), and far more than a busy machine makes of the close.
constexpr long long kPromptEndMs = 5000;

struct Outcome {
  bool exited = false;  // ended by itself (not killed by the parent's deadline)
  int code = -1;        // exit code, or 128 + signal
  // ms from the close to the program's end beginning (its exit callbacks); -1 when the
  // script did not close or the end did not begin. The process may still take a while to go
  // on a busy machine: its lowest-priority threads must each get a processor once to end.
  long long ending_ms = -1;
  long long gone_ms = -1;  // ms from the close to the process gone; -1 as above
  std::vector<std::string> lines;  // what the child reported, "closed ..." and "ending ..." left out
  bool Saw(const std::string& line) const {
    for (const std::string& seen : lines) {
      if (seen == line) return true;
    }
    return false;
  }
};

// Environment of the whole program for the local gallery and the run folder; a test may
// override any variable before it hands it to RunProgram.
inline std::vector<std::pair<std::string, std::string>> ProgramEnvironment(const std::string& run_dir) {
  std::vector<std::pair<std::string, std::string>> environment = {{"MEMEFINDER_RUN_DIR", run_dir}};
  for (auto& variable : GalleryEnvironment(Gallery())) environment.push_back(std::move(variable));
  return environment;
}

// Runs the program in a child with the environment and the script; gives up (killing the
// child) after deadline_ms, a guard against a hang that no start, however slow, comes near.
inline Outcome RunProgram(const std::vector<std::pair<std::string, std::string>>& environment,
                          std::function<void()> child_script, int deadline_ms = 90000) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("no pipe");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    report_fd = pipe_fds[1];
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    script = std::move(child_script);
    static char name[] = "memefinder";
    static char* argv[] = {name, nullptr};
    RuntimeRunProgram(1, argv, ProgramEntry);
  }
  close(pipe_fds[1]);
  Outcome outcome;
  std::string received;
  long long closed_at = -1, ending_at = -1;
  const long long give_up = NowMs() + deadline_ms;
  bool open = true;
  while (open && NowMs() < give_up) {
    pollfd waiting{pipe_fds[0], POLLIN, 0};
    if (poll(&waiting, 1, 10) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
      break;
    }
    received.append(buffer, static_cast<size_t>(n));
    for (std::size_t end; (end = received.find('\n')) != std::string::npos; received.erase(0, end + 1)) {
      const std::string line = received.substr(0, end);
      if (line.rfind("closed ", 0) == 0) {
        closed_at = std::stoll(line.substr(7));
      } else if (line.rfind("ending ", 0) == 0) {
        ending_at = std::stoll(line.substr(7));
      } else {
        outcome.lines.push_back(line);
      }
    }
  }
  const long long gone_at = NowMs();
  close(pipe_fds[0]);
  int status = 0;
  if (open) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return outcome;
  }
  waitpid(pid, &status, 0);
  outcome.exited = true;
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (closed_at >= 0) {
    outcome.gone_ms = gone_at - closed_at;
    if (ending_at >= 0) outcome.ending_ms = ending_at - closed_at;
  }
  return outcome;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A settings file as the close writes it: the three sections in order, each with its key, the
// switches "真" or "假", CR LF after every line.
inline bool IsGoodSettingsFile(const std::string& bytes, std::string* folder = nullptr) {
  const GbkText on = "真"_gbk, off = "假"_gbk;
  const std::string head = ("[收藏]\r\n地址="_gbk).Bytes();
  if (bytes.rfind(head, 0) != 0) return false;
  const std::size_t folder_end = bytes.find("\r\n", head.size());
  if (folder_end == std::string::npos) return false;
  const std::string rest = bytes.substr(folder_end);
  for (const std::string& search : {on.Bytes(), off.Bytes()}) {
    for (const std::string& sets : {on.Bytes(), off.Bytes()}) {
      const std::string tail = ("\r\n[快速找图]\r\n值="_gbk).Bytes() + search + ("\r\n[套图快速找图]\r\n值="_gbk).Bytes() + sets + "\r\n";
      if (rest == tail) {
        if (folder) *folder = bytes.substr(head.size(), folder_end - head.size());
        return true;
      }
    }
  }
  return false;
}

inline std::filesystem::path FreshRunDir() {
  char folder[] = "/tmp/memefinder-faults-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("no temporary folder");
  return folder;
}

}  // namespace program_child
