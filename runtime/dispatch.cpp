#include "runtime/dispatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace runtime_detail {

struct ThreadContext {
  std::deque<std::function<void()>> invocations;  // guarded by the handoff lock
  bool finished = false;                          // guarded by the handoff lock
};

namespace {

// The one lock of every handoff and what it guards: the queues and flags below and those
// of replies, contexts and window lives. It is never held while work runs. Detached workers
// may still touch it while the process ends, so it is never destroyed.
struct Handoff {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> window_thread_tasks;
  bool ending = false;
  // The workers of StartCountedThread. A worker still runs its thread-local destructors
  // (OpenSSL's per-thread state among them) after its routine has returned, so it is gone
  // only once joined: it moves its own handle from running to left when its routine ends,
  // and the next start or the wait for the workers joins it.
  std::vector<std::thread> running;
  std::vector<std::thread> left;
};
Handoff& handoff = *new Handoff;

std::thread::id window_thread_id;  // written before any worker exists
bool started = false;              // likewise

thread_local std::shared_ptr<ThreadContext> calling_thread_context;

// Lives on the window thread; each posted task sends it one queued call.
class TaskPump : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void RunOne() {
    std::function<void()> task;
    {
      std::lock_guard lock(handoff.mutex);
      if (handoff.window_thread_tasks.empty()) return;
      task = std::move(handoff.window_thread_tasks.front());
      handoff.window_thread_tasks.pop_front();
    }
    task();
  }
};

TaskPump* task_pump = nullptr;

}  // namespace

void MakeCallingThreadTheWindowThread() {
  window_thread_id = std::this_thread::get_id();
  if (task_pump == nullptr) task_pump = new TaskPump();  // lives as long as the process
  started = true;
}

bool IsWindowThread() { return started && std::this_thread::get_id() == window_thread_id; }
bool RunTimeStarted() { return started; }

void BeginEnding() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(handoff.mutex);
    handoff.ending = true;
    dropped.swap(handoff.window_thread_tasks);
  }
  handoff.changed.notify_all();
  // dropped tasks are destroyed here, outside the lock
}

bool Ending() {
  std::lock_guard lock(handoff.mutex);
  return handoff.ending;
}

void ResumeAfterEnding() {
  std::lock_guard lock(handoff.mutex);
  handoff.ending = false;
}

void PostToWindowThread(std::function<void()> task) {
  {
    std::lock_guard lock(handoff.mutex);
    if (handoff.ending) return;
    handoff.window_thread_tasks.push_back(std::move(task));
  }
  QMetaObject::invokeMethod(task_pump, "RunOne", Qt::QueuedConnection);
}

void LockedSet(const std::function<void()>& change) {
  {
    std::lock_guard lock(handoff.mutex);
    change();
  }
  handoff.changed.notify_all();
}

bool LockedTest(const std::function<bool()>& test) {
  std::lock_guard lock(handoff.mutex);
  return test();
}

bool WaitUntil(const std::function<bool()>& ready) {
  std::unique_lock lock(handoff.mutex);
  handoff.changed.wait(lock, [&] { return handoff.ending || ready(); });
  return ready();
}

void WaitOnWindowThread(const std::function<bool()>& ready) {
  while (!ready()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void OnWindowThreadVoid(std::function<void()> work) {
  OnWindowThread<bool>([work = std::move(work)] {
    work();
    return true;
  });
}

std::shared_ptr<ThreadContext> CallingThreadContext() {
  if (IsWindowThread()) return nullptr;
  if (!calling_thread_context) calling_thread_context = std::make_shared<ThreadContext>();
  return calling_thread_context;
}

bool PostToThread(const std::shared_ptr<ThreadContext>& thread, std::function<void()> invocation) {
  {
    std::lock_guard lock(handoff.mutex);
    if (handoff.ending || thread->finished) return false;
    thread->invocations.push_back(std::move(invocation));
  }
  handoff.changed.notify_all();
  return true;
}

namespace {

// The next invocation of the calling worker, or nothing.
std::function<void()> TakeInvocation(ThreadContext& context) {
  std::lock_guard lock(handoff.mutex);
  if (handoff.ending || context.invocations.empty()) return nullptr;
  std::function<void()> invocation = std::move(context.invocations.front());
  context.invocations.pop_front();
  return invocation;
}

}  // namespace

void RunPendingInvocations() {
  if (!calling_thread_context) return;
  std::shared_ptr<ThreadContext> context = calling_thread_context;
  while (std::function<void()> invocation = TakeInvocation(*context)) invocation();
}

void RunInvocationsUntilGone(const std::shared_ptr<WindowLife>& life) {
  std::shared_ptr<ThreadContext> context = CallingThreadContext();
  for (;;) {
    std::function<void()> invocation;
    {
      std::unique_lock lock(handoff.mutex);
      handoff.changed.wait(lock, [&] { return handoff.ending || life->gone || !context->invocations.empty(); });
      if (handoff.ending || life->gone) return;
      invocation = std::move(context->invocations.front());
      context->invocations.pop_front();
    }
    invocation();
  }
}

void MarkGone(const std::shared_ptr<WindowLife>& life) {
  LockedSet([&] { life->gone = true; });
}

bool Gone(const std::shared_ptr<WindowLife>& life) {
  std::lock_guard lock(handoff.mutex);
  return life->gone;
}

bool ThreadFinished(const std::shared_ptr<ThreadContext>& thread) {
  std::lock_guard lock(handoff.mutex);
  return thread->finished;
}

namespace {

// Called with the handoff lock held, on the worker itself.
void MoveOwnHandleToLeft() {
  const std::thread::id self = std::this_thread::get_id();
  for (auto it = handoff.running.begin(); it != handoff.running.end(); ++it) {
    if (it->get_id() == self) {
      handoff.left.push_back(std::move(*it));
      handoff.running.erase(it);
      return;
    }
  }
}

// The joins happen outside the lock: a leaving worker may still need it.
void JoinLeftThreads() {
  std::vector<std::thread> left;
  {
    std::lock_guard lock(handoff.mutex);
    left.swap(handoff.left);
  }
  for (std::thread& thread : left) thread.join();
}

}  // namespace

bool StartCountedThread(std::function<void()> routine) {
  JoinLeftThreads();
  // The handle is stored under the same lock the worker takes to move it, so the worker
  // always finds it, however soon its routine ends.
  std::lock_guard lock(handoff.mutex);
  if (handoff.ending) return false;
  try {
    handoff.running.emplace_back([routine = std::move(routine)]() mutable {
      routine();
      // Its captures are destroyed here, on the worker, before the worker's context is
      // finished and before a wait for the workers can see it leave.
      routine = nullptr;
      if (calling_thread_context) {
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(handoff.mutex);
        calling_thread_context->finished = true;
        dropped.swap(calling_thread_context->invocations);
      }
      calling_thread_context.reset();
      LockedSet(MoveOwnHandleToLeft);
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void WaitForCountedThreads() {
  {
    std::unique_lock lock(handoff.mutex);
    handoff.changed.wait(lock, [] { return handoff.running.empty(); });
  }
  JoinLeftThreads();
}

int32_t CountedThreadsRunning() {
  std::lock_guard lock(handoff.mutex);
  return static_cast<int32_t>(handoff.running.size());
}

void SleepUnlessEnding(int milliseconds) {
  std::unique_lock lock(handoff.mutex);
  handoff.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return handoff.ending; });
}

}  // namespace runtime_detail

#include "dispatch.moc"
