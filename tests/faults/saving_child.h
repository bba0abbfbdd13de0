// A child process that saves in a loop and says so on a pipe, seen from the parent that kills
// it: its lines and when each arrived, and the pace of its saves in this run. The kills of a
// power-loss test follow that pace rather than a fixed time, so that they land inside the
// saves whatever the disk and however busy the machine.
#pragma once

#include <poll.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace saving_child {

using Clock = std::chrono::steady_clock;

// A child that has not saved a few times in this time hangs.
inline constexpr std::chrono::seconds kHang(60);

// In the child: one line on the pipe; the child ends when the parent has gone.
inline void Say(int report_fd, std::string_view line) {
  const std::string text = std::string(line) + "\n";
  if (write(report_fd, text.data(), text.size()) < 0) _exit(3);
}

// The parent's side of one child.
struct Child {
  pid_t pid = -1;
  int pipe_fd = -1;
  std::string unread;
  std::vector<std::pair<std::string, Clock::time_point>> lines;  // with their arrival

  // Reads the lines until the time comes or there are `lines_wanted`.
  void ReadUntil(Clock::time_point until, std::size_t lines_wanted = SIZE_MAX) {
    while (lines.size() < lines_wanted) {
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now()).count();
      if (left <= 0) return;
      const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
      pollfd readable{pipe_fd, POLLIN, 0};
      if (ppoll(&readable, 1, &wait, nullptr) > 0 && !ReadSome()) return;
    }
  }
  // Whatever the pipe holds; false at its end.
  bool ReadSome() {
    char buffer[4096];
    const ssize_t n = read(pipe_fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    unread.append(buffer, static_cast<size_t>(n));
    for (std::size_t end; (end = unread.find('\n')) != std::string::npos; unread.erase(0, end + 1)) {
      lines.emplace_back(unread.substr(0, end), Clock::now());
    }
    return true;
  }
  // Once the child is dead: the rest of its lines, and its end of the pipe closed.
  void ReadToEnd() {
    while (ReadSome()) {
    }
    close(pipe_fd);
    pipe_fd = -1;
  }
};

// How long one save takes in this run: the middle of the last gaps between two saves a child
// reported. It follows the disk and the machine, which may be slow or fast, busy or idle, and
// change while the test runs.
class SavePace {
 public:
  // What a killed child showed: the times of its saves, or when it saved nothing for longer
  // than a save was thought to take, that a save takes at least that long now.
  void Learn(const std::vector<Clock::time_point>& saves, Clock::duration lived) {
    for (std::size_t i = 1; i < saves.size(); ++i) Add(saves[i] - saves[i - 1]);
    if (saves.empty() && Known() && lived > Period()) Add(lived);
  }
  bool Known() const { return gaps_.size() >= 3; }
  Clock::duration Period() const {
    std::vector<Clock::duration> sorted = gaps_;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
  }

 private:
  void Add(Clock::duration gap) {
    gaps_.push_back(gap);
    if (gaps_.size() > 25) gaps_.erase(gaps_.begin());
  }
  std::vector<Clock::duration> gaps_;
};

}  // namespace saving_child
