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

// The workers start with the first picture and stay until the process ends; they hold no
// lock while they decode. They run at the lowest nice level: decoding ahead of need must not
// delay the window thread's own transfers (nor, on this machine, the servers answering them),
// which it did by about a third of a page's download time. Not the idle class: a thread of
// that class may wait seconds for a processor on a busy machine, even to end, and the process
// ends only when all its threads have, so a closed program lingered that long.
class DecodingWorkers {
 public:
  ~DecodingWorkers() { Stop(); }

  // Drops every picture not yet decoded and joins the workers; a decode under way finishes
  // first. The next picture starts them again.
  void Stop() {
    std::vector<std::thread> leaving;
    {
      std::lock_guard guard(lock);
      stopping = true;
      queue.clear();
      kept.clear();
      leaving.swap(workers);
    }
    work_ready.notify_all();
    for (std::thread& worker : leaving) worker.join();
    std::lock_guard guard(lock);
    stopping = false;
  }

  void Add(std::shared_ptr<AheadPicture> picture) {
    {
      std::lock_guard guard(lock);
      if (stopping) return;
      if (workers.empty()) {
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned n = 0; n < count; ++n) workers.emplace_back([this] { Work(); });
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

 private:
  void Work() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    std::unique_lock guard(lock);
    while (true) {
      work_ready.wait(guard, [&] { return stopping || !queue.empty(); });
      if (stopping) return;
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

  std::mutex lock;
  std::condition_variable work_ready;  // queue grew, or stopping
  std::condition_variable done;        // a decode ended
  std::vector<std::thread> workers;    // under lock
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
