#include "runtime/picture_decode_ahead.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/window_registry.h"

namespace runtime_detail {

namespace {

// Two pages of eight and some slack: what a page in the boxes and the next one need.
constexpr std::size_t kKeptPictures = 24;
// How long a box's write waits for a decode a worker is running before it decodes the picture
// itself: the workers yield to nearly every other thread, so on a busy machine one may barely
// move.
constexpr std::chrono::milliseconds kTakeOverAfter(10);

struct AheadPicture {
  enum class Stage { kWaiting, kDecoding, kDone, kGone };
  ByteArray bytes;
  QSize fit;
  Stage stage = Stage::kWaiting;  // under DecodingWorkers::lock
  FittedPicture result;           // under DecodingWorkers::lock once kDone
};

// How long a worker with nothing to decode stays before it ends. A page's pictures come within
// moments of each other; a program closed a little later has no worker left.
constexpr std::chrono::milliseconds kIdleEnd(200);
// How long the end of the process waits for decodes under way.
constexpr std::chrono::milliseconds kEndWaitsAtMost(1000);

// The workers start with a picture and end when they have had nothing to decode for a moment;
// they hold no lock while they decode. They run at the lowest nice level: decoding ahead of
// need must not delay the window thread's own transfers (nor, on this machine, the servers
// answering them), which it did by about a third of a page's download time. Not the idle
// class: a thread of that class may wait seconds for a processor on a busy machine, even to
// end. One at the lowest nice level waits too, only less; and the process ends only when all
// its threads have, its memory released by the last of them at that thread's pace. Workers
// that stayed for the whole run held a closed program for one or two seconds on a busy
// machine; now none is left after a moment without pictures, and the end waits for those
// still decoding so that the window thread is the last.
class DecodingWorkers {
 public:
  ~DecodingWorkers() { Stop(); }

  // Drops every picture not yet decoded and joins the workers, those that ended too; a decode
  // under way finishes first. The next picture starts them again.
  void Stop() {
    std::vector<std::thread> leaving;
    {
      std::lock_guard guard(lock);
      stopping = true;
      queue.clear();
      kept.clear();
      leaving = TakeAllHandles();
    }
    work_ready.notify_all();
    for (std::thread& worker : leaving) worker.join();
    std::lock_guard guard(lock);
    stopping = false;
  }

  // For the end of the process: drops the pictures not yet decoded, starts no more, and joins
  // the workers once the decodes under way have finished, waiting at most kEndWaitsAtMost.
  void End() {
    std::vector<std::thread> leaving;
    {
      std::unique_lock guard(lock);
      stopping = true;
      queue.clear();
      kept.clear();
      work_ready.notify_all();
      if (!ended.wait_for(guard, kEndWaitsAtMost, [&] { return alive == 0; })) return;
      leaving = TakeAllHandles();
    }
    for (std::thread& worker : leaving) worker.join();
  }

  void Add(std::shared_ptr<AheadPicture> picture) {
    {
      std::lock_guard guard(lock);
      if (stopping) return;
      const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
      while (workers.size() < count) {
        workers.emplace_back([this] { Work(); });
        ++alive;
      }
      if (kept.size() >= kKeptPictures) {
        // A worker may still be decoding it; it then finds it gone and drops the result.
        kept.front()->stage = AheadPicture::Stage::kGone;
        kept.pop_front();
      }
      kept.push_back(picture);
      queue.push_back(std::move(picture));
    }
    work_ready.notify_one();
  }

  std::optional<FittedPicture> Take(const ByteArray& bytes, QSize fit) {
    std::unique_lock guard(lock);
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<AheadPicture>& picture) {
      return picture->fit == fit && picture->bytes.Bytes() == bytes.Bytes();
    });
    if (found == kept.end()) return std::nullopt;
    const std::shared_ptr<AheadPicture> picture = *found;
    kept.erase(found);
    // Past the limit the worker's result, when it comes, is dropped.
    done.wait_for(guard, kTakeOverAfter, [&] { return picture->stage != AheadPicture::Stage::kDecoding; });
    const bool decoded = picture->stage == AheadPicture::Stage::kDone;
    picture->stage = AheadPicture::Stage::kGone;
    if (!decoded) return std::nullopt;
    return std::move(picture->result);
  }

  int Alive() {
    std::lock_guard guard(lock);
    return alive;
  }

 private:
  void Work() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    JoinEnded();
    std::unique_lock guard(lock);
    DecodeUntilIdleOrStopped(guard);
    --alive;
    ended.notify_all();
  }

  void DecodeUntilIdleOrStopped(std::unique_lock<std::mutex>& guard) {
    while (true) {
      const bool woken = work_ready.wait_for(guard, kIdleEnd, [&] { return stopping || !queue.empty(); });
      if (stopping) return;
      if (!woken) {
        Leave();
        return;
      }
      const std::shared_ptr<AheadPicture> picture = std::move(queue.front());
      queue.pop_front();
      if (picture->stage != AheadPicture::Stage::kWaiting) continue;
      picture->stage = AheadPicture::Stage::kDecoding;
      guard.unlock();
      FittedPicture result = DecodeKitPictureToFit(picture->bytes, picture->fit);
      guard.lock();
      if (picture->stage == AheadPicture::Stage::kDecoding) {
        picture->result = std::move(result);
        picture->stage = AheadPicture::Stage::kDone;
      }
      done.notify_all();
    }
  }

  // Under lock, when idle: the worker's own handle moves from workers to left, to be joined
  // by the next worker or by Stop or End.
  void Leave() {
    const auto self = std::find_if(workers.begin(), workers.end(), [](const std::thread& worker) {
      return worker.get_id() == std::this_thread::get_id();
    });
    if (self == workers.end()) return;
    left.push_back(std::move(*self));
    workers.erase(self);
  }

  // A new worker joins those that ended before it: a thread at the lowest nice level may take
  // a while even to end, and neither a caller of Add nor the window thread is to wait for that.
  void JoinEnded() {
    std::vector<std::thread> ending;
    {
      std::lock_guard guard(lock);
      ending.swap(left);
    }
    for (std::thread& worker : ending) worker.join();
  }

  // Under lock.
  std::vector<std::thread> TakeAllHandles() {
    std::vector<std::thread> all;
    all.swap(workers);
    for (std::thread& worker : left) all.push_back(std::move(worker));
    left.clear();
    return all;
  }

  std::mutex lock;
  std::condition_variable work_ready;  // queue grew, or stopping
  std::condition_variable done;        // a decode ended
  std::condition_variable ended;       // a worker's routine returned
  std::vector<std::thread> workers;    // under lock: started, not yet idle for good
  std::vector<std::thread> left;       // under lock: ended for want of pictures, not yet joined
  int alive = 0;                       // under lock: workers whose routine has not returned
  std::deque<std::shared_ptr<AheadPicture>> queue;  // under lock: waiting for a worker
  std::deque<std::shared_ptr<AheadPicture>> kept;   // under lock: oldest first, for Take
  bool stopping = false;                            // under lock
};

DecodingWorkers& Workers() {
  static DecodingWorkers workers;
  return workers;
}

}  // namespace

std::optional<FittedPicture> TakeDecodedAhead(const ByteArray& bytes, QSize fit) {
  return Workers().Take(bytes, fit);
}

void StopDecodingAhead() { Workers().Stop(); }

void EndDecodingAhead() { Workers().End(); }

int DecodingWorkersAlive() { return Workers().Alive(); }

}  // namespace runtime_detail

void DecodePictureAhead(WindowId window, ControlId control, ByteArray bytes) {
  using namespace runtime_detail;
  // The descriptions are set before any worker starts and stay: read here from any thread.
  const WindowDescription* description = FindDescription(window);
  if (description == nullptr || bytes.IsEmpty() || IsAcceptedGif(bytes)) return;
  const auto box = std::find_if(description->controls.begin(), description->controls.end(),
                                [&](const ControlDescription& item) { return item.number == control; });
  if (box == description->controls.end() || box->kind != ControlKind::kPictureEx) return;
  auto picture = std::make_shared<AheadPicture>();
  picture->bytes = std::move(bytes);
  // The box's inside, within its frame, at one device pixel per pixel; a box shown at
  // another size or ratio finds no match and decodes for itself.
  picture->fit = QSize(box->width - 4, box->height - 4);
  Workers().Add(std::move(picture));
}
